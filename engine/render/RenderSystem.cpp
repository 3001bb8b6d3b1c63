/*
 * Turns the enabled render components into a RenderFrame and hands it to the device. OnRender
 * calls RenderNow, which runs Collect and then the device's Render. Collect refills the one
 * m_Frame in a fixed order: shadow casters, a view for each camera by depth, the lights, which
 * need the views' frustum planes and the first view's position, and last the overlays. The frame
 * holds raw pointers to meshes and materials that belong to the components, so it is meant to be
 * drawn straight after it is collected.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <array>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderAssetLoaders.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
namespace {
// Live systems, newest last; the newest is current, whatever order they die in.

const Material& DefaultMaterial() {
    // Built on first use and kept for the rest of the process, so draw items can point to it
    // without owning it.
    static const Material material = [] {
        Material m;
        m.color = Color(0.8f, 0.8f, 0.8f, 1.0f);
        return m;
    }();
    return material;
}

bool Visible(const Camera& camera, const GameObject& object) {
    const int layer = object.Layer();
    // A layer outside 0 to 31 has no bit in the mask and is shown by every camera. The range test
    // has to come first, as shifting a 32-bit value by a negative count or by 32 or more is
    // undefined. Layer 5, for example, tests the bit worth 32.
    return layer < 0 || layer >= 32 || (camera.CullingMask() & (1u << layer)) != 0;
}

// The six planes of a view-projection (Gribb and Hartmann), as (normal, distance), normals pointing in.
std::array<Vector4, 6> FrustumPlanes(const Matrix4& viewProjection) {
    // GLM indexes a matrix by column; after the transpose m[i] is row i, which the sums below
    // need.
    const Matrix4 m = glm::transpose(viewProjection);
    // Each pair comes from -w <= c <= w in clip space: row 3 plus row 0 is the left plane, row 3
    // minus row 0 the right, then bottom, top, near and far.
    std::array<Vector4, 6> planes = {m[3] + m[0], m[3] - m[0], m[3] + m[1],
                                     m[3] - m[1], m[3] + m[2], m[3] - m[2]};
    for (Vector4& plane : planes) {
        // Scales all four components by the normal's length, so the plane equation gives true
        // distances that can be compared with a sphere's radius.
        plane /= glm::length(Vector3(plane));
    }
    return planes;
}

// Whether a sphere is not wholly outside one of the planes.
bool SphereMayBeVisible(const std::array<Vector4, 6>& planes, const Vector3& center, float radius) {
    // The left side is the signed distance of the centre, positive inside. At -3, a sphere of
    // radius 2 is rejected and one of radius 4 kept. A sphere beyond a corner can pass all six
    // tests unseen, which costs a draw but hides nothing.
    for (const Vector4& plane : planes) {
        if (glm::dot(Vector3(plane), center) + plane.w < -radius) {
            return false;
        }
    }
    return true;
}

// The sphere around a placed mesh's box. Its centre is where the mesh stands for sorting, whatever its
// origin (a merged mesh's origin is its batch's).
struct BoundingSphere {
    Vector3 center;
    float radius;
};
BoundingSphere WorldSphere(const Mesh& mesh, const Matrix4& model) {
    const Vector3 min = mesh.BoundsMin(), max = mesh.BoundsMax();
    // The longest of the three transformed axes, so the sphere still covers the box under uneven
    // scale: (1, 3, 2) counts as 3.
    const float scale = std::max(
        {glm::length(Vector3(model[0])), glm::length(Vector3(model[1])), glm::length(Vector3(model[2]))});
    // The radius is half the box's diagonal: a 2 by 2 by 2 box gives about 1.73, or 5.2 at scale
    // 3.
    return {Vector3(model * Vector4((min + max) * 0.5f, 1.0f)), glm::length(max - min) * 0.5f * scale};
}

// Enough for ordering by distance, and it spares the square root.
float DistanceSquared(const Vector3& a, const Vector3& b) {
    const Vector3 d = a - b;
    return glm::dot(d, d);
}

bool WithinDrawDistance(const MeshRenderer& renderer, const BoundingSphere& sphere, const Vector3& eye) {
    const float limit = renderer.DrawDistance();
    // Measured to the near side of the sphere, so large objects stay longer: with a limit of 50, a
    // centre 55 away and a radius of 10 count as 45 and are drawn.
    return limit <= 0.0f || glm::length(sphere.center - eye) - sphere.radius <= limit;
}
} // namespace

RenderSystem::RenderSystem(Runtime& runtime, std::unique_ptr<IRenderDevice> device)
    : m_Runtime(runtime), m_Device(std::move(device)) {
    RegisterRenderAssetLoaders();
    RegisterRenderComponents();
    // Comes last, when the device is held and the loaders and components are registered.
    m_Runtime.AddSystem(this);
}

RenderSystem::~RenderSystem() {
    // Uses the stored reference, so the runtime has to outlive this system.
    m_Runtime.RemoveSystem(this);
}

RenderSystem* RenderSystem::Current() {
    return Runtime::CurrentSystem<RenderSystem>();
}

bool RenderSystem::Shows() {
    const RenderSystem* render = Current();
    return render != nullptr && render->m_Device->Shows();
}

void RenderSystem::AddOverlay(IOverlayRenderer* overlay) {
    // Null is ignored, and so is an overlay already listed, which would otherwise draw twice a
    // frame.
    if (overlay && std::find(m_Overlays.begin(), m_Overlays.end(), overlay) == m_Overlays.end()) {
        m_Overlays.push_back(overlay);
    }
}

void RenderSystem::RemoveOverlay(IOverlayRenderer* overlay) {
    // Does nothing for an overlay that is not listed. As the list does not own its entries, an
    // overlay has to be removed before it is destroyed.
    std::erase(m_Overlays, overlay);
}

void RenderSystem::OnRender() {
    RenderNow();
}

void RenderSystem::RenderNow() {
    Collect();
    m_Device->Render(m_Frame);
}

bool RenderSystem::CaptureScreen(Bitmap& image) {
    // Tested before reading, so that a missing first frame gets its own message instead of being
    // blamed on the device.
    if (m_Device->Stats().framesRendered == 0) {
        Log::Error("RenderSystem: nothing rendered yet to capture");
        return false;
    }
    if (!m_Device->ReadPixels(image)) {
        Log::Error("RenderSystem: the " + std::string(m_Device->Name()) +
                   " device cannot capture the screen");
        return false;
    }
    return true;
}

void RenderSystem::Collect() {
    // Raised before anything is collected, so the number passed to MarkSeen equals what
    // CollectedFrames() returns afterwards. The first frame is number 1.
    ++m_Collected;
    RenderFrame& frame = m_Frame;
    frame.width = Screen::Width();
    frame.height = Screen::Height();
    frame.views.clear();
    frame.lights.clear();
    frame.shadowCasters.clear();
    frame.ambient = RenderSettings::AmbientLight();

    // A copy, because RenderWorld returns its live list: sorting that one could move a camera
    // behind the index Add returned for it, and Remove searches only from that index towards the
    // front.
    std::vector<Camera*> cameras = RenderWorld::Cameras();
    // Lower depths come first, and cameras of equal depth keep their listed order.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->Depth() < b->Depth(); });

    // Gathered once for all views, with neither the culling mask nor the frustum applied.
    // Transparent materials cast nothing.
    for (MeshRenderer* renderer : RenderWorld::MeshRenderers()) {
        const Material* material =
            renderer->SharedMaterial() ? renderer->SharedMaterial().get() : &DefaultMaterial();
        if (renderer->GetMesh() && renderer->CastShadows() && !material->IsTransparent()) {
            frame.shadowCasters.push_back({renderer->GetMesh().get(), material,
                                           renderer->GetTransform().LocalToWorldMatrix(), true, false, 0});
        }
    }

    // Each view's frustum, kept for the lights below.
    std::vector<std::array<Vector4, 6>> viewPlanes;
    for (Camera* camera : cameras) {
        CameraView view;
        const Transform& cameraTransform = camera->GetTransform();
        view.view = camera->ViewMatrix();
        view.projection = camera->ProjectionMatrix();
        view.position = cameraTransform.Position();
        view.forward = cameraTransform.Forward();
        view.viewport = camera->PixelRect();
        view.clear = camera->ClearFlags();
        view.background = camera->BackgroundColor();
        view.skyTop = camera->SkyTop();
        view.skyBottom = camera->SkyBottom();
        // Projection times view maps world space to clip space, so the planes come out in world
        // space, like the spheres tested against them.
        const auto planes = FrustumPlanes(view.projection * view.view);
        viewPlanes.push_back(planes);

        for (MeshRenderer* renderer : RenderWorld::MeshRenderers()) {
            if (!renderer->GetMesh() || !Visible(*camera, renderer->GetGameObject())) {
                continue;
            }
            const Material* material =
                renderer->SharedMaterial() ? renderer->SharedMaterial().get() : &DefaultMaterial();
            const Matrix4 model = renderer->GetTransform().LocalToWorldMatrix();
            // Seen unless its bounding sphere lies wholly outside a plane or beyond its draw distance.
            const BoundingSphere sphere = WorldSphere(*renderer->GetMesh(), model);
            if (!SphereMayBeVisible(planes, sphere.center, sphere.radius) ||
                !WithinDrawDistance(*renderer, sphere, view.position)) {
                continue;
            }
            // Reached only past the mask, frustum and distance tests. A renderer seen by several
            // cameras gets the same number each time.
            renderer->MarkSeen(m_Collected);
            DrawItem item{renderer->GetMesh().get(),
                          material,
                          model,
                          renderer->CastShadows(),
                          renderer->ReceiveShadows() && material->receiveShadows,
                          DistanceSquared(sphere.center, view.position)};
            (material->IsTransparent() ? view.transparent : view.opaque).push_back(item);
        }
        for (SpriteRenderer* sprite : RenderWorld::SpriteRenderers()) {
            if (!sprite->GetSprite().texture || !Visible(*camera, sprite->GetGameObject())) {
                continue;
            }
            const Matrix4 model = sprite->GetTransform().LocalToWorldMatrix();
            // Subtracting the sorting order lets it break near ties: at a squared distance of 100,
            // order 10 gives 99.999 and draws after order 0, hence on top, as the list runs
            // farthest first.
            view.transparent.push_back({&sprite->QuadMesh(), &sprite->QuadMaterial(), model, false, false,
                                        DistanceSquared(Vector3(model[3]), view.position) -
                                            static_cast<float>(sprite->SortingOrder()) * 1e-4f});
        }
        for (ParticleSystem* system : RenderWorld::ParticleSystems()) {
            if (system->ParticleCount() == 0 || !Visible(*camera, system->GetGameObject())) {
                continue;
            }
            const Mesh& mesh = system->BuildBillboards(cameraTransform.Right(), cameraTransform.Up());
            // The whole system sorts as one item, by its own position. The identity matrix means
            // its vertices are taken as world positions.
            view.transparent.push_back({&mesh, &system->GetMaterial(), Matrix4(1.0f), false, false,
                                        DistanceSquared(system->GetTransform().Position(), view.position)});
        }
        // Opaque nearest first, so the depth test spares the shading of what they hide.
        std::stable_sort(view.opaque.begin(), view.opaque.end(),
                         [](const DrawItem& a, const DrawItem& b) { return a.distance < b.distance; });
        // Blending needs what lies behind drawn first. Ties keep the order of insertion: meshes,
        // sprites, particles.
        std::stable_sort(view.transparent.begin(), view.transparent.end(),
                         [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
        frame.views.push_back(std::move(view));
    }

    // The sun first, then the point lights nearest the main view. A point light whose reach lies wholly
    // outside every view lights nothing seen, yet would cost every pixel its loop.
    const Vector3 eye = frame.views.empty() ? Vector3(0) : frame.views.front().position;
    const auto reachesAView = [&](const LightItem& light) {
        // Without cameras there are no planes and any_of would be false, so this test keeps the
        // point lights in that case.
        return viewPlanes.empty() ||
               std::any_of(viewPlanes.begin(), viewPlanes.end(), [&](const std::array<Vector4, 6>& planes) {
                   return SphereMayBeVisible(planes, light.position, light.range);
               });
    };
    std::vector<LightItem> points;
    bool haveSun = false;
    for (Light* light : RenderWorld::Lights()) {
        const Transform& transform = light->GetTransform();
        LightItem item{light->Type(),      transform.Position(), transform.Forward(), light->GetColor(),
                       light->Intensity(), light->Range(),       light->Shadows()};
        if (light->Type() == LightType::Directional) {
            // The first directional light in the list wins; later ones are left out.
            if (!haveSun) {
                frame.lights.insert(frame.lights.begin(), item);
                haveSun = true;
            }
        } else if (reachesAView(item)) {
            points.push_back(item);
        }
    }
    std::stable_sort(points.begin(), points.end(), [&](const LightItem& a, const LightItem& b) {
        return DistanceSquared(a.position, eye) < DistanceSquared(b.position, eye);
    });
    // Cuts after the sort, so the nearest stay: of 12 lights in reach, the 4 farthest go.
    if (points.size() > static_cast<std::size_t>(MAX_POINT_LIGHTS)) {
        points.resize(MAX_POINT_LIGHTS);
    }
    frame.lights.insert(frame.lights.end(), points.begin(), points.end());

    m_Overlay.Clear();
    // Walks a copy, so an overlay may add or remove overlays while it draws without upsetting the
    // loop; such a change counts from the next frame.
    for (IOverlayRenderer* overlay : std::vector<IOverlayRenderer*>(m_Overlays)) {
        overlay->RenderOverlay(m_Overlay);
    }
    frame.overlay = &m_Overlay;
}

} // namespace engine
