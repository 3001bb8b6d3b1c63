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
#include "engine/render/WaterSurface.h"

namespace engine {
namespace {

// Burst counts and cycles are authored as floats in a Vector4; huge, negative or NaN ones become the
// nearest count an int holds instead of an undefined cast.
int BurstInt(float value) {
    if (!(value > 0)) {
        return 0;
    }
    return value >= 2147483648.0f ? std::numeric_limits<int>::max() : static_cast<int>(value);
}

// Builds the type of component C field by field from accessors (lambdas), since several render settings
// live in nested structs that member pointers cannot name.
template <typename C> class TypeBuilder {
public:
    explicit TypeBuilder(std::string name)
        : m_Type{std::move(name), std::type_index(typeid(C)), [] { return std::make_unique<C>(); }, {}},
          m_Fields(m_Type) {}
    TypeBuilder(const TypeBuilder&) = delete;
    TypeBuilder& operator=(const TypeBuilder&) = delete;

    template <typename T>
    TypeBuilder& Field(std::string name, std::function<void(C&, T)> set, std::function<T(const C&)> get) {
        m_Fields.template Accessor<T>(std::move(name), std::move(set), std::move(get));
        return *this;
    }

    template <typename E>
    TypeBuilder& Enum(std::string name, std::vector<std::pair<std::string, E>> names,
                      std::function<void(C&, E)> set, std::function<E(const C&)> get) {
        m_Fields.template EnumAccessor<E>(std::move(name), std::move(names), std::move(set), std::move(get));
        return *this;
    }

    void Register() {
        if (ComponentRegistry::Find<C>() == nullptr) {
            ComponentRegistry::Register(std::move(m_Type));
        }
    }

private:
    ComponentType m_Type;
    ComponentFields<C> m_Fields;
};

// Keys spread evenly over a particle's life: [a, b, c] are at 0, 0.5 and 1.
template <typename T> std::vector<std::pair<float, T>> EvenKeys(const std::vector<T>& values) {
    std::vector<std::pair<float, T>> keys;
    for (std::size_t i = 0; i < values.size(); ++i) {
        keys.emplace_back(values.size() > 1 ? static_cast<float>(i) / static_cast<float>(values.size() - 1)
                                            : 0.0f,
                          values[i]);
    }
    return keys;
}
template <typename T> std::vector<T> KeyValues(const std::vector<std::pair<float, T>>& keys) {
    std::vector<T> values;
    for (const auto& key : keys) {
        values.push_back(key.second);
    }
    return values;
}

const std::vector<std::pair<std::string, BlendMode>> BLEND_NAMES = {{"Opaque", BlendMode::Opaque},
                                                                    {"Transparent", BlendMode::Transparent},
                                                                    {"Additive", BlendMode::Additive}};

void RegisterCamera() {
    TypeBuilder<Camera>("Camera")
        .Field<float>("fieldOfView", &Camera::SetFieldOfView, &Camera::FieldOfView)
        .Field<float>("nearClipPlane", &Camera::SetNearClipPlane, &Camera::NearClipPlane)
        .Field<float>("farClipPlane", &Camera::SetFarClipPlane, &Camera::FarClipPlane)
        .Enum<CameraClear>("clearFlags",
                           {{"SolidColor", CameraClear::SolidColor},
                            {"SkyGradient", CameraClear::SkyGradient},
                            {"DepthOnly", CameraClear::DepthOnly}},
                           &Camera::SetClearFlags, &Camera::ClearFlags)
        .Field<Color>("backgroundColor", &Camera::SetBackgroundColor, &Camera::BackgroundColor)
        .Field<Color>(
            "skyTop", [](Camera& c, Color v) { c.SetSkyGradient(v, c.SkyBottom()); }, &Camera::SkyTop)
        .Field<Color>(
            "skyBottom", [](Camera& c, Color v) { c.SetSkyGradient(c.SkyTop(), v); }, &Camera::SkyBottom)
        .Field<int>("depth", &Camera::SetDepth, &Camera::Depth)
        .Field<std::int64_t>(
            "cullingMask", [](Camera& c, std::int64_t v) { c.SetCullingMask(static_cast<std::uint32_t>(v)); },
            [](const Camera& c) { return static_cast<std::int64_t>(c.CullingMask()); })
        .Register();
}

void RegisterLight() {
    TypeBuilder<Light>("Light")
        .Enum<LightType>("lightType", {{"Directional", LightType::Directional}, {"Point", LightType::Point}},
                         &Light::SetType, &Light::Type)
        .Field<Color>("color", &Light::SetColor, &Light::GetColor)
        .Field<float>("intensity", &Light::SetIntensity, &Light::Intensity)
        .Field<float>("range", &Light::SetRange, &Light::Range)
        .Field<bool>("shadows", &Light::SetShadows, &Light::Shadows)
        .Register();
}

void RegisterMeshRenderers() {
    TypeBuilder<MeshRenderer>("MeshRenderer")
        .Field<std::shared_ptr<Material>>("material", &MeshRenderer::SetSharedMaterial,
                                          &MeshRenderer::SharedMaterial)
        .Field<bool>("castShadows", &MeshRenderer::SetCastShadows, &MeshRenderer::CastShadows)
        .Field<bool>("receiveShadows", &MeshRenderer::SetReceiveShadows, &MeshRenderer::ReceiveShadows)
        .Register();
    TypeBuilder<ProceduralMesh>("ProceduralMesh")
        .Enum<ProceduralShape>("shape",
                               {{"Box", ProceduralShape::Box},
                                {"Cylinder", ProceduralShape::Cylinder},
                                {"Sphere", ProceduralShape::Sphere},
                                {"Capsule", ProceduralShape::Capsule},
                                {"Plane", ProceduralShape::Plane},
                                {"Lathe", ProceduralShape::Lathe}},
                               &ProceduralMesh::SetShape, &ProceduralMesh::Shape)
        .Field<Vector3>("size", &ProceduralMesh::SetSize, &ProceduralMesh::Size)
        .Field<float>("radius", &ProceduralMesh::SetRadius, &ProceduralMesh::Radius)
        .Field<float>("height", &ProceduralMesh::SetHeight, &ProceduralMesh::Height)
        .Field<int>("segments", &ProceduralMesh::SetSegments, &ProceduralMesh::Segments)
        .Field<int>("rings", &ProceduralMesh::SetRings, &ProceduralMesh::Rings)
        .Field<std::vector<Vector2>>("profile", &ProceduralMesh::SetProfile, &ProceduralMesh::Profile)
        .Register();
    TypeBuilder<WaterSurface>("WaterSurface")
        .Field<float>("amplitude", &WaterSurface::SetAmplitude, &WaterSurface::Amplitude)
        .Field<float>("wavelength", &WaterSurface::SetWavelength, &WaterSurface::Wavelength)
        .Field<float>("speed", &WaterSurface::SetSpeed, &WaterSurface::Speed)
        .Field<Color>(
            "color", [](WaterSurface& w, Color v) { w.GetMaterial().color = v; },
            [](const WaterSurface& w) { return w.GetMaterial().color; })
        .Register();
}

void RegisterSpriteRenderer() {
    TypeBuilder<SpriteRenderer>("SpriteRenderer")
        .Field<std::shared_ptr<Texture>>(
            "texture",
            [](SpriteRenderer& s, std::shared_ptr<Texture> t) { s.SetSprite(Sprite::FromTexture(t)); },
            [](const SpriteRenderer& s) { return s.GetSprite().texture; })
        .Field<Color>("color", &SpriteRenderer::SetColor, &SpriteRenderer::GetColor)
        .Field<bool>("flipX", &SpriteRenderer::SetFlipX, &SpriteRenderer::FlipX)
        .Field<bool>("flipY", &SpriteRenderer::SetFlipY, &SpriteRenderer::FlipY)
        .Field<int>("sortingOrder", &SpriteRenderer::SetSortingOrder, &SpriteRenderer::SortingOrder)
        .Register();
}

// A particle setting reached through the component's settings.
template <typename T> std::function<void(ParticleSystem&, T)> Set(T ParticleSettings::*member) {
    return [member](ParticleSystem& p, T v) { p.Settings().*member = std::move(v); };
}
template <typename T> std::function<T(const ParticleSystem&)> Get(T ParticleSettings::*member) {
    return [member](const ParticleSystem& p) { return p.Settings().*member; };
}
std::function<void(ParticleSystem&, Vector2)> SetRange(FloatRange ParticleSettings::*member) {
    return [member](ParticleSystem& p, Vector2 v) { p.Settings().*member = {v.x, v.y}; };
}
std::function<Vector2(const ParticleSystem&)> GetRange(FloatRange ParticleSettings::*member) {
    return [member](const ParticleSystem& p) {
        const FloatRange& r = p.Settings().*member;
        return Vector2(r.min, r.max);
    };
}

void RegisterParticleSystem() {
    using P = ParticleSystem;
    using S = ParticleSettings;
    TypeBuilder<P>("ParticleSystem")
        .Field<float>("duration", Set(&S::duration), Get(&S::duration))
        .Field<bool>("looping", Set(&S::looping), Get(&S::looping))
        .Field<bool>("playOnAwake", Set(&S::playOnAwake), Get(&S::playOnAwake))
        .Field<int>("maxParticles", Set(&S::maxParticles), Get(&S::maxParticles))
        .Field<Vector2>("startLifetime", SetRange(&S::startLifetime), GetRange(&S::startLifetime))
        .Field<Vector2>("startSpeed", SetRange(&S::startSpeed), GetRange(&S::startSpeed))
        .Field<Vector2>("startSize", SetRange(&S::startSize), GetRange(&S::startSize))
        .Field<Color>("startColor", Set(&S::startColorA), Get(&S::startColorA))
        .Field<Color>("startColor2", Set(&S::startColorB), Get(&S::startColorB))
        .Field<float>("gravityModifier", Set(&S::gravityModifier), Get(&S::gravityModifier))
        .Field<Vector3>("force", Set(&S::force), Get(&S::force))
        .Enum<ParticleSimulationSpace>(
            "simulationSpace",
            {{"Local", ParticleSimulationSpace::Local}, {"World", ParticleSimulationSpace::World}},
            Set(&S::simulationSpace), Get(&S::simulationSpace))
        .Field<float>("rateOverTime", Set(&S::rateOverTime), Get(&S::rateOverTime))
        .Field<std::vector<Vector4>>(
            "bursts",
            [](P& p, std::vector<Vector4> bursts) {
                p.Settings().bursts.clear();
                for (const Vector4& b : bursts) {
                    p.Settings().bursts.push_back({b.x, BurstInt(b.y), BurstInt(b.z), b.w});
                }
            },
            [](const P& p) {
                std::vector<Vector4> bursts;
                for (const ParticleBurst& b : p.Settings().bursts) {
                    bursts.emplace_back(b.time, static_cast<float>(b.count), static_cast<float>(b.cycles),
                                        b.interval);
                }
                return bursts;
            })
        .Enum<ParticleShape>(
            "shape",
            {{"Cone", ParticleShape::Cone}, {"Sphere", ParticleShape::Sphere}, {"Box", ParticleShape::Box}},
            Set(&S::shape), Get(&S::shape))
        .Field<float>("coneAngle", Set(&S::coneAngle), Get(&S::coneAngle))
        .Field<float>("radius", Set(&S::radius), Get(&S::radius))
        .Field<Vector3>("boxSize", Set(&S::boxSize), Get(&S::boxSize))
        .Field<std::vector<Color>>(
            "colorOverLifetime",
            [](P& p, std::vector<Color> v) { p.Settings().colorOverLifetime = EvenKeys(v); },
            [](const P& p) { return KeyValues(p.Settings().colorOverLifetime); })
        .Field<std::vector<float>>(
            "sizeOverLifetime",
            [](P& p, std::vector<float> v) { p.Settings().sizeOverLifetime = EvenKeys(v); },
            [](const P& p) { return KeyValues(p.Settings().sizeOverLifetime); })
        .Field<std::shared_ptr<Texture>>(
            "texture", [](P& p, std::shared_ptr<Texture> t) { p.GetMaterial().texture = std::move(t); },
            [](const P& p) { return p.GetMaterial().texture; })
        .Enum<BlendMode>(
            "blend", BLEND_NAMES, [](P& p, BlendMode b) { p.GetMaterial().blend = b; },
            [](const P& p) { return p.GetMaterial().blend; })
        .Register();
}

// Templates may be read before any render system exists; linking this file registers the types.
[[maybe_unused]] const bool REGISTERED_AT_START = [] {
    RegisterRenderComponents();
    return true;
}();

} // namespace

void RegisterRenderComponents() {
    RegisterCamera();
    RegisterLight();
    RegisterMeshRenderers();
    RegisterSpriteRenderer();
    RegisterParticleSystem();
}

} // namespace engine
