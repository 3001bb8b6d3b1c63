/*
 * Binds the template field names of the render components to code that writes and reads each
 * value. Each DescribeFields chains accessors onto the ComponentFields it receives, mostly plain
 * setter and getter pairs, with lambdas where a value is stored in another form or inside a
 * material. ParticleSystem keeps its values in a settings struct, so the small function templates
 * at the top build its accessors from pointers to members. Conversions come in pairs, one for
 * writing and one for reading, and both must keep the same component order.
 * RegisterRenderComponents then links the described classes.
 */
#include "engine/render/RenderComponents.h"

#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ProceduralMesh.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/StaticBatch.h"
#include "engine/render/WaterSurface.h"

namespace engine {
namespace {

// Burst counts and cycles are authored as floats in a Vector4; huge, negative or NaN ones become the
// nearest count an int holds instead of an undefined cast.
int BurstInt(float value) {
    // Written as a negated test so that NaN lands here too: comparing NaN with 0 is false, while a
    // plain value <= 0 test would let it through to the cast.
    if (!(value > 0)) {
        return 0;
    }
    // The limit is 2^31, which a float holds exactly, while the largest int does not fit a float.
    // Anything below it casts without overflow, and the fraction is cut off: 2.9 gives 2 and 0.5
    // gives 0.
    return value >= 2147483648.0f ? std::numeric_limits<int>::max() : static_cast<int>(value);
}

// Keys spread evenly over a particle's life: [a, b, c] are at 0, 0.5 and 1.
template <typename T> std::vector<std::pair<float, T>> EvenKeys(const std::vector<T>& values) {
    // An empty list yields no keys; the loop body never runs, so the unsigned size() - 1 cannot
    // wrap.
    std::vector<std::pair<float, T>> keys;
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Dividing by the count less one puts the last key exactly at 1: four values stand at 0,
        // 1/3, 2/3 and 1. A single value would divide 0 by 0, so it gets time 0 instead.
        keys.emplace_back(values.size() > 1 ? static_cast<float>(i) / static_cast<float>(values.size() - 1)
                                            : 0.0f,
                          values[i]);
    }
    return keys;
}
// Reads back what EvenKeys wrote, keeping the values and dropping the times. Keys that code placed
// unevenly, say at 0, 0.2 and 1, would stand at 0, 0.5 and 1 once this list is written again.
template <typename T> std::vector<T> KeyValues(const std::vector<std::pair<float, T>>& keys) {
    std::vector<T> values;
    for (const auto& key : keys) {
        values.push_back(key.second);
    }
    return values;
}

// A particle setting reached through the component's settings.
template <typename T> std::function<void(ParticleSystem&, T)> Set(T ParticleSettings::*member) {
    // Captures only the pointer to member, by value, so the returned function is tied to no
    // particular system and outlives this call. The value lands in the settings as given.
    return [member](ParticleSystem& p, T v) { p.Settings().*member = std::move(v); };
}
template <typename T> std::function<T(const ParticleSystem&)> Get(T ParticleSettings::*member) {
    // Returns a copy of the member, so a reader holds nothing that points into the settings.
    return [member](const ParticleSystem& p) { return p.Settings().*member; };
}
std::function<void(ParticleSystem&, Vector2)> SetRange(FloatRange ParticleSettings::*member) {
    // Templates carry a range as a Vector2, x being the minimum and y the maximum: (1, 3) becomes
    // min 1, max 3. GetRange must use the same order.
    return [member](ParticleSystem& p, Vector2 v) { p.Settings().*member = {v.x, v.y}; };
}
std::function<Vector2(const ParticleSystem&)> GetRange(FloatRange ParticleSettings::*member) {
    return [member](const ParticleSystem& p) {
        const FloatRange& r = p.Settings().*member;
        return Vector2(r.min, r.max);
    };
}

} // namespace

// The culling mask travels as a 64-bit integer because an unsigned 32-bit mask with its top bit
// set does not fit an int. Writing casts it back modulo 2^32, so -1 and 4294967295 both select all
// 32 layers.
void Camera::DescribeFields(ComponentFields<Camera>& fields) {
    // The two sky colours share one setter that takes both, so each field passes the camera's
    // current value for the other one. That lets either be set alone, and in either order.
    fields.Accessor<float>("fieldOfView", &Camera::SetFieldOfView, &Camera::FieldOfView)
        .Accessor<float>("nearClipPlane", &Camera::SetNearClipPlane, &Camera::NearClipPlane)
        .Accessor<float>("farClipPlane", &Camera::SetFarClipPlane, &Camera::FarClipPlane)
        .EnumAccessor<CameraClear>("clearFlags",
                                   {{"SolidColor", CameraClear::SolidColor},
                                    {"SkyGradient", CameraClear::SkyGradient},
                                    {"DepthOnly", CameraClear::DepthOnly}},
                                   &Camera::SetClearFlags, &Camera::ClearFlags)
        .Accessor<Color>("backgroundColor", &Camera::SetBackgroundColor, &Camera::BackgroundColor)
        .Accessor<Color>(
            "skyTop", [](Camera& c, Color v) { c.SetSkyGradient(v, c.SkyBottom()); }, &Camera::SkyTop)
        .Accessor<Color>(
            "skyBottom", [](Camera& c, Color v) { c.SetSkyGradient(c.SkyTop(), v); }, &Camera::SkyBottom)
        .Accessor<int>("depth", &Camera::SetDepth, &Camera::Depth)
        .Accessor<std::int64_t>(
            "cullingMask", [](Camera& c, std::int64_t v) { c.SetCullingMask(static_cast<std::uint32_t>(v)); },
            [](const Camera& c) { return static_cast<std::int64_t>(c.CullingMask()); });
}

// The strings are the authored names and stand apart from the enumerators, so renaming an
// enumerator in code leaves the names used by templates as they are.
void Light::DescribeFields(ComponentFields<Light>& fields) {
    fields
        .EnumAccessor<LightType>("lightType",
                                 {{"Directional", LightType::Directional}, {"Point", LightType::Point}},
                                 &Light::SetType, &Light::Type)
        .Accessor<Color>("color", &Light::SetColor, &Light::GetColor)
        .Accessor<float>("intensity", &Light::SetIntensity, &Light::Intensity)
        .Accessor<float>("range", &Light::SetRange, &Light::Range)
        .Accessor<bool>("shadows", &Light::SetShadows, &Light::Shadows);
}

// The material may be left null: RenderSystem::Collect then draws with its default grey one. A
// drawDistance of 0 or less means no limit.
void MeshRenderer::DescribeFields(ComponentFields<MeshRenderer>& fields) {
    fields
        .Accessor<std::shared_ptr<Material>>("material", &MeshRenderer::SetSharedMaterial,
                                             &MeshRenderer::SharedMaterial)
        .Accessor<bool>("castShadows", &MeshRenderer::SetCastShadows, &MeshRenderer::CastShadows)
        .Accessor<bool>("receiveShadows", &MeshRenderer::SetReceiveShadows, &MeshRenderer::ReceiveShadows)
        .Accessor<float>("drawDistance", &MeshRenderer::SetDrawDistance, &MeshRenderer::DrawDistance);
}

// One flat set of fields serves all the shapes, and nothing here ties a field to the shape that is
// chosen.
void ProceduralMesh::DescribeFields(ComponentFields<ProceduralMesh>& fields) {
    fields
        .EnumAccessor<ProceduralShape>("shape",
                                       {{"Box", ProceduralShape::Box},
                                        {"Cylinder", ProceduralShape::Cylinder},
                                        {"Sphere", ProceduralShape::Sphere},
                                        {"Capsule", ProceduralShape::Capsule},
                                        {"Plane", ProceduralShape::Plane},
                                        {"Lathe", ProceduralShape::Lathe}},
                                       &ProceduralMesh::SetShape, &ProceduralMesh::Shape)
        .Accessor<Vector3>("size", &ProceduralMesh::SetSize, &ProceduralMesh::Size)
        .Accessor<float>("radius", &ProceduralMesh::SetRadius, &ProceduralMesh::Radius)
        .Accessor<float>("height", &ProceduralMesh::SetHeight, &ProceduralMesh::Height)
        .Accessor<int>("segments", &ProceduralMesh::SetSegments, &ProceduralMesh::Segments)
        .Accessor<int>("rings", &ProceduralMesh::SetRings, &ProceduralMesh::Rings)
        .Accessor<std::vector<Vector2>>("profile", &ProceduralMesh::SetProfile, &ProceduralMesh::Profile);
}

void StaticBatch::DescribeFields(ComponentFields<StaticBatch>& fields) {
    fields.Accessor<float>("cellSize", &StaticBatch::SetCellSize, &StaticBatch::CellSize);
}

// The colour belongs to the surface's material, not to a setter of the component, so both lambdas
// go through GetMaterial() and the field reads back whatever code last put in the material.
void WaterSurface::DescribeFields(ComponentFields<WaterSurface>& fields) {
    fields.Accessor<float>("amplitude", &WaterSurface::SetAmplitude, &WaterSurface::Amplitude)
        .Accessor<float>("wavelength", &WaterSurface::SetWavelength, &WaterSurface::Wavelength)
        .Accessor<float>("speed", &WaterSurface::SetSpeed, &WaterSurface::Speed)
        .Accessor<Color>(
            "color", [](WaterSurface& w, Color v) { w.GetMaterial().color = v; },
            [](const WaterSurface& w) { return w.GetMaterial().color; });
}

// Writing a texture replaces the whole sprite with one made from that texture. Reading returns the
// sprite's texture alone, so other details of a sprite set in code are not carried by this field.
void SpriteRenderer::DescribeFields(ComponentFields<SpriteRenderer>& fields) {
    fields
        .Accessor<std::shared_ptr<Texture>>(
            "texture",
            [](SpriteRenderer& s, std::shared_ptr<Texture> t) { s.SetSprite(Sprite::FromTexture(t)); },
            [](const SpriteRenderer& s) { return s.GetSprite().texture; })
        .Accessor<Color>("color", &SpriteRenderer::SetColor, &SpriteRenderer::GetColor)
        .Accessor<bool>("flipX", &SpriteRenderer::SetFlipX, &SpriteRenderer::FlipX)
        .Accessor<bool>("flipY", &SpriteRenderer::SetFlipY, &SpriteRenderer::FlipY)
        .Accessor<int>("sortingOrder", &SpriteRenderer::SetSortingOrder, &SpriteRenderer::SortingOrder);
}

// Most fields go straight into Settings(), while texture and blend belong to the system's
// material. The two lifetime lists hold values only, spread evenly by EvenKeys and read back by
// KeyValues.
void ParticleSystem::DescribeFields(ComponentFields<ParticleSystem>& fields) {
    using P = ParticleSystem;
    using S = ParticleSettings;
    fields.Accessor<float>("duration", Set(&S::duration), Get(&S::duration))
        .Accessor<bool>("looping", Set(&S::looping), Get(&S::looping))
        .Accessor<bool>("playOnAwake", Set(&S::playOnAwake), Get(&S::playOnAwake))
        .Accessor<int>("maxParticles", Set(&S::maxParticles), Get(&S::maxParticles))
        .Accessor<Vector2>("startLifetime", SetRange(&S::startLifetime), GetRange(&S::startLifetime))
        .Accessor<Vector2>("startSpeed", SetRange(&S::startSpeed), GetRange(&S::startSpeed))
        .Accessor<Vector2>("startSize", SetRange(&S::startSize), GetRange(&S::startSize))
        .Accessor<Color>("startColor", Set(&S::startColorA), Get(&S::startColorA))
        .Accessor<Color>("startColor2", Set(&S::startColorB), Get(&S::startColorB))
        .Accessor<float>("gravityModifier", Set(&S::gravityModifier), Get(&S::gravityModifier))
        .Accessor<Vector3>("force", Set(&S::force), Get(&S::force))
        .EnumAccessor<ParticleSimulationSpace>(
            "simulationSpace",
            {{"Local", ParticleSimulationSpace::Local}, {"World", ParticleSimulationSpace::World}},
            Set(&S::simulationSpace), Get(&S::simulationSpace))
        .Accessor<float>("rateOverTime", Set(&S::rateOverTime), Get(&S::rateOverTime))
        .Accessor<std::vector<Vector4>>(
            "bursts",
            [](P& p, std::vector<Vector4> bursts) {
                // The list is replaced, not extended, so applying the same template value twice
                // does not double the bursts.
                p.Settings().bursts.clear();
                for (const Vector4& b : bursts) {
                    // The components are time, count, cycles and interval: (0, 30, 2, 0.5) is 30
                    // particles at time 0, in 2 cycles 0.5 apart. Only the two counts need
                    // BurstInt.
                    p.Settings().bursts.push_back({b.x, BurstInt(b.y), BurstInt(b.z), b.w});
                }
            },
            [](const P& p) {
                std::vector<Vector4> bursts;
                for (const ParticleBurst& b : p.Settings().bursts) {
                    // Packs in the order the setter unpacks. Counts up to 16777216 survive the
                    // float exactly and larger ones may round; the largest int rounds up to 2^31,
                    // which BurstInt turns back into the largest int.
                    bursts.emplace_back(b.time, static_cast<float>(b.count), static_cast<float>(b.cycles),
                                        b.interval);
                }
                return bursts;
            })
        .EnumAccessor<ParticleShape>(
            "shape",
            {{"Cone", ParticleShape::Cone}, {"Sphere", ParticleShape::Sphere}, {"Box", ParticleShape::Box}},
            Set(&S::shape), Get(&S::shape))
        .Accessor<float>("coneAngle", Set(&S::coneAngle), Get(&S::coneAngle))
        .Accessor<float>("radius", Set(&S::radius), Get(&S::radius))
        .Accessor<Vector3>("boxSize", Set(&S::boxSize), Get(&S::boxSize))
        .Accessor<std::vector<Color>>(
            "colorOverLifetime",
            [](P& p, std::vector<Color> v) { p.Settings().colorOverLifetime = EvenKeys(v); },
            [](const P& p) { return KeyValues(p.Settings().colorOverLifetime); })
        .Accessor<std::vector<float>>(
            "sizeOverLifetime",
            [](P& p, std::vector<float> v) { p.Settings().sizeOverLifetime = EvenKeys(v); },
            [](const P& p) { return KeyValues(p.Settings().sizeOverLifetime); })
        .Accessor<std::shared_ptr<Texture>>(
            "texture", [](P& p, std::shared_ptr<Texture> t) { p.GetMaterial().texture = std::move(t); },
            [](const P& p) { return p.GetMaterial().texture; })
        .EnumAccessor<BlendMode>(
            "blend",
            {{"Opaque", BlendMode::Opaque},
             {"Transparent", BlendMode::Transparent},
             {"Additive", BlendMode::Additive}},
            [](P& p, BlendMode b) { p.GetMaterial().blend = b; },
            [](const P& p) { return p.GetMaterial().blend; });
}

// Runs from the constructor of each RenderSystem, so it may be called more than once in a process.
// The list matches the DescribeFields definitions above; a component added there needs its line
// here too.
void RegisterRenderComponents() {
    UPRIGHT_LINK_COMPONENT(Camera);
    UPRIGHT_LINK_COMPONENT(Light);
    UPRIGHT_LINK_COMPONENT(MeshRenderer);
    UPRIGHT_LINK_COMPONENT(ProceduralMesh);
    UPRIGHT_LINK_COMPONENT(WaterSurface);
    UPRIGHT_LINK_COMPONENT(StaticBatch);
    UPRIGHT_LINK_COMPONENT(SpriteRenderer);
    UPRIGHT_LINK_COMPONENT(ParticleSystem);
}

} // namespace engine
