/*
 * Checks the render system by drawing frames on a NullRenderDevice and reading back what was
 * gathered: the lights, the shadow casters and, for a camera's view, its opaque and transparent
 * items. Tests that inspect a frame build a small scene, call Frames(1) and then read LastFrame(),
 * where a later change to the scene shows only after another frame. Projection, the choice of main
 * camera, the current system and per-renderer materials are asked for directly, without a frame.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/RuntimeFixture.h"

namespace engine {
namespace {

// The base class and the runtime it provides are built before `render`, which takes the runtime,
// and are destroyed after it.
class RenderSystemTest : public test::RuntimeFixture {
protected:
    // The middle of this screen is (270, 480), which is where a point straight ahead of a camera
    // must land.
    RenderSystemTest() : render(runtime, std::make_unique<NullRenderDevice>()) { Screen::SetSize(540, 960); }
    // An unturned camera looks along +Z, so from the default place the world origin is 10 units
    // straight ahead.
    Camera& MakeCamera(Vector3 position = {0, 0, -10}) {
        GameObject& object = GameObject::Create("Camera");
        object.GetTransform().SetPosition(position);
        return object.AddComponent<Camera>();
    }
    RenderSystem render;
};

TEST_F(RenderSystemTest, LeftHandedCameraPutsPlusXOnTheRightAndPlusYUp) {
    Camera& camera = MakeCamera();
    const Vector3 center = camera.WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(center.x, 270.0f, 0.01f);
    EXPECT_NEAR(center.y, 480.0f, 0.01f);
    // The z of a screen point is the depth in world units: from z = -10 to the origin is 10.
    // ScreenToWorldPoint needs it to find the way back.
    EXPECT_NEAR(center.z, 10.0f, 1e-4f);
    EXPECT_GT(camera.WorldToScreenPoint({1, 0, 0}).x, center.x);
    EXPECT_GT(camera.WorldToScreenPoint({0, 1, 0}).y, center.y);
    // A positive turn about Z is counter-clockwise on screen: +X goes towards +Y.
    camera.GetTransform().SetEulerAngles({0, 0, -30}); // turning the camera the other way shows it
    // With the camera turned by -30 degrees the world seems turned by +30, so the point at +X now
    // stands above the centre.
    const Vector3 turned = camera.WorldToScreenPoint({1, 0, 0});
    EXPECT_GT(turned.y, camera.WorldToScreenPoint({0, 0, 0}).y);
    camera.GetTransform().SetEulerAngles({0, 0, 0});
    // Screen points map back onto the same world points and rays.
    const Vector3 world(1.5f, -2.0f, 3.0f);
    const Vector3 screen = camera.WorldToScreenPoint(world);
    const Vector3 back = camera.ScreenToWorldPoint(screen);
    EXPECT_NEAR(glm::length(back - world), 0.0f, 1e-3f);
    const CameraRay ray = camera.ScreenPointToRay(Vector2(screen));
    // Both vectors have unit length, so their cross product is as long as the sine of the angle
    // between them: near zero means that the ray runs along the line through the world point.
    EXPECT_NEAR(glm::length(glm::cross(ray.direction, glm::normalize(world - ray.origin))), 0.0f, 1e-4f);
}

TEST_F(RenderSystemTest, ACameraSeesThroughAMovedParentWhileOthersMove) {
    // The view is kept while only other transforms move; a parent's move must still reach it.
    Camera& camera = MakeCamera();
    GameObject& rig = GameObject::Create("Rig");
    camera.GetTransform().SetParent(&rig.GetTransform(), true);
    Transform& walker = GameObject::Create("Walker").GetTransform();
    // Asking before anything moves gives the camera a view to keep, which the two moves below then
    // put to the test.
    const Vector3 before = camera.WorldToScreenPoint({0, 0, 0});
    walker.SetPosition({3, 0, 0});
    const Vector3 still = camera.WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(glm::length(still - before), 0.0f, 1e-4f) << "another object's move changed the view";
    rig.GetTransform().SetPosition({1, 0, 0});
    EXPECT_LT(camera.WorldToScreenPoint({0, 0, 0}).x, before.x - 1.0f)
        << "the camera moved right with its rig, so the origin moves left on screen";
}

// Without a tag the camera made first is the main one, and the tag outranks that order. Each
// change is followed by a new question, so an answer kept from before the tag or the disabling
// would fail.
TEST_F(RenderSystemTest, MainCameraPrefersTheTaggedOne) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera& first = MakeCamera();
    Camera& tagged = MakeCamera();
    EXPECT_EQ(Camera::Main(), &first);
    tagged.GetGameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), &tagged);
    tagged.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &first);
}

// The lamps are made from the farthest to the nearest and the suns after them, so neither the
// order of creation nor its reverse gives the expected list.
TEST_F(RenderSystemTest, SunFirstAndOnlyTheEightNearestPointLights) {
    MakeCamera({0, 0, 0});
    for (int i = 0; i < 12; ++i) {
        GameObject& lamp = GameObject::Create("Lamp" + std::to_string(i));
        // The first lamp stands at x = 12 and the last at x = 1, with the camera at the origin.
        lamp.GetTransform().SetPosition({static_cast<float>(12 - i), 0, 0});
        lamp.AddComponent<Light>().SetType(LightType::Point);
    }
    // No type is set, so this relies on a new Light being directional.
    GameObject::Create("Sun").AddComponent<Light>();
    GameObject::Create("Second sun").AddComponent<Light>();
    Frames(1);
    const auto& lights = render.LastFrame().lights;
    // One directional light and eight point lights: the second sun and the four lamps at x = 9 to
    // 12 are dropped. Asserted, because lights[0] is read next.
    ASSERT_EQ(lights.size(), 9u);
    EXPECT_EQ(lights[0].type, LightType::Directional);
    for (std::size_t i = 1; i < lights.size(); ++i) {
        EXPECT_EQ(lights[i].type, LightType::Point);
        EXPECT_LE(lights[i].position.x, 8.0f);
    }
}

// Each lamp has a range of its own, so the ranges found in the frame tell which lamps were kept
// and in what order.
TEST_F(RenderSystemTest, PointLightsWhoseReachMissesTheViewAreLeftOut) {
    MakeCamera({0, 0, -10}); // looks along +Z
    const auto lamp = [](const char* name, Vector3 position, float range) {
        GameObject& object = GameObject::Create(name);
        object.GetTransform().SetPosition(position);
        Light& light = object.AddComponent<Light>();
        light.SetType(LightType::Point);
        light.SetRange(range);
    };
    lamp("Ahead", {0, 0, 5}, 2);
    lamp("Behind", {0, 0, -20}, 5);           // its reach ends 5 behind the camera
    // From z = -20 it reaches to z = -5, which is 5 in front of the camera. Its centre is 10 away
    // and that of the lamp ahead is 15, so it comes first.
    lamp("Behind but wide", {0, 0, -20}, 15); // reaches past the near plane into the view
    // It reaches no nearer to the view's axis than x = 190.
    lamp("Far aside", {200, 0, 5}, 10);
    Frames(1);
    std::vector<float> kept;
    for (const LightItem& light : render.LastFrame().lights) {
        kept.push_back(light.range);
    }
    EXPECT_EQ(kept, (std::vector<float>{15, 2})) << "nearest first: the wide lamp behind, then the one ahead";
}

TEST_F(RenderSystemTest, TransparentItemsSortFarthestFirstAndCullingMaskHidesLayers) {
    Camera& camera = MakeCamera();
    auto glass = std::make_shared<Material>();
    glass->blend = BlendMode::Transparent;
    const auto quad = MeshFactory::Box();
    // Seen from z = -10 the panes are 10, 15 and 5 away, so the order they are made in is not yet
    // sorted.
    for (float z : {0.0f, 5.0f, -5.0f}) {
        GameObject& pane = GameObject::Create("Pane");
        pane.GetTransform().SetPosition({0, 0, z});
        pane.AddComponent<MeshRenderer>(quad, glass);
    }
    GameObject& hidden = GameObject::Create("Hidden");
    hidden.SetLayer(Layers::NameToLayer("UI"));
    hidden.AddComponent<MeshRenderer>(quad, nullptr);
    GameObject& sprite = GameObject::Create("Sprite");
    sprite.AddComponent<SpriteRenderer>().SetSprite(Sprite::FromTexture(std::make_shared<Texture>(50, 100)));
    Frames(1);
    const CameraView& view = render.LastFrame().views.at(0);
    // The three panes and the sprite. The sprite is as far away as the pane at z = 0, so the check
    // below must let equal distances pass.
    ASSERT_EQ(view.transparent.size(), 4u);
    for (std::size_t i = 1; i < view.transparent.size(); ++i) {
        EXPECT_GE(view.transparent[i - 1].distance, view.transparent[i].distance);
    }
    EXPECT_EQ(view.opaque.size(), 1u); // the untextured renderer draws with the default material
    // The mask has one bit for each layer; this clears the bit of UI and leaves the others set.
    camera.SetCullingMask(~(1u << Layers::NameToLayer("UI")));
    Frames(1);
    EXPECT_EQ(render.LastFrame().views.at(0).opaque.size(), 0u);
    // A 50x100 pixel sprite at 100 pixels per unit is half a unit wide, centred on its pivot.
    const auto& vertices = sprite.GetComponent<SpriteRenderer>()->QuadMesh().Vertices();
    // Vertex 0 is the lower left corner and vertex 2 the upper right one: 50 / 100 = 0.5 wide and
    // 100 / 100 = 1 high.
    EXPECT_EQ(vertices[0].position, Vector3(-0.25f, -0.5f, 0));
    EXPECT_EQ(vertices[2].position, Vector3(0.25f, 0.5f, 0));
}

TEST_F(RenderSystemTest, MeshesOutsideTheViewAreLeftOutButStillCastShadows) {
    MakeCamera({0, 0, -10});
    const auto box = MeshFactory::Box();
    // The last box tests the edge. At a depth of 1.5 a 60° view on this screen is about 0.49 wide
    // to each side, so the centre at 0.9 is outside while the box's side at 0.4 is inside. Culling
    // by centres would lose it.
    const Vector3 places[] = {{0, 0, 0}, {0, 0, -20}, {50, 0, 0}, {0, 0, 2000}, {0.9f, 0, -8.5f}};
    for (const Vector3& place : places) {
        GameObject& object = GameObject::Create("Box");
        object.GetTransform().SetPosition(place);
        object.AddComponent<MeshRenderer>(box, nullptr);
    }
    // Big enough to reach into view although its centre is far to the side.
    GameObject& wall = GameObject::Create("Wall");
    wall.GetTransform().SetPosition({30, 0, 0});
    // The wall spans x = 1 to 59, and at a depth of 10 the view reaches about 3.2 aside.
    wall.GetTransform().SetLocalScale({58, 1, 1});
    wall.AddComponent<MeshRenderer>(box, nullptr);
    Frames(1);
    // In view: the box at the origin and the wall; behind, aside and beyond the far plane: out. The box
    // near the edge of the view just in front of the camera is kept.
    const CameraView& view = render.LastFrame().views.at(0);
    EXPECT_EQ(view.opaque.size(), 3u);
    // The five boxes and the wall: casters are gathered without regard to the camera's view.
    EXPECT_EQ(render.LastFrame().shadowCasters.size(), 6u);
}

TEST_F(RenderSystemTest, ADrawDistanceLeavesOutWhatIsFartherAndOnlyWhatIsDrawnIsVisible) {
    MakeCamera({0, 0, -10});
    const auto box = MeshFactory::Box(); // a unit box: its sphere reaches 0.87 from its centre
    struct Case {
        const char* what;
        float z;
        float drawDistance;
        bool drawn;
    };
    // The camera is at z = -10, so a box at z = 2.5 is 12.5 away and its sphere begins at 12.5 -
    // 0.87 = 11.63, within 12. At z = 20 it begins at 29.13. A draw distance of 0 means no limit.
    const Case cases[] = {
        {"near, no limit", 0, 0, true},
        {"far, no limit", 300, 0, true},
        {"within its distance", 0, 12, true},
        {"its sphere's near side within the distance", 2.5f, 12, true},
        {"beyond its distance", 20, 12, false},
    };
    std::vector<MeshRenderer*> renderers;
    for (const Case& c : cases) {
        GameObject& object = GameObject::Create(c.what);
        object.GetTransform().SetPosition({0, 0, c.z});
        renderers.push_back(&object.AddComponent<MeshRenderer>(box, nullptr));
        renderers.back()->SetDrawDistance(c.drawDistance);
        EXPECT_FALSE(renderers.back()->IsVisible()) << "nothing is visible before it is drawn";
    }
    Frames(1);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        EXPECT_EQ(renderers[i]->IsVisible(), cases[i].drawn);
    }
    EXPECT_EQ(render.LastFrame().views.at(0).opaque.size(), 4u);
    EXPECT_EQ(render.LastFrame().shadowCasters.size(), 5u) << "a far caster's shadow may still fall in view";
    // Moved out of view, the near box is no longer visible after the next frame.
    renderers[0]->GetTransform().SetPosition({0, 0, -50});
    // IsVisible() tells what the last frame drew, so the move counts only once another frame has
    // run.
    Frames(1);
    EXPECT_FALSE(renderers[0]->IsVisible());
    EXPECT_TRUE(renderers[1]->IsVisible());
}

// The middle system dies first: that must neither change the current one nor leave a dead entry to
// turn up when the newest goes.
TEST_F(RenderSystemTest, CurrentIsTheNewestLiveSystemWhateverOrderTheyDie) {
    EXPECT_EQ(RenderSystem::Current(), &render);
    auto second = std::make_unique<RenderSystem>(runtime, std::make_unique<NullRenderDevice>());
    auto third = std::make_unique<RenderSystem>(runtime, std::make_unique<NullRenderDevice>());
    EXPECT_EQ(RenderSystem::Current(), third.get());
    second.reset();
    EXPECT_EQ(RenderSystem::Current(), third.get());
    third.reset();
    EXPECT_EQ(RenderSystem::Current(), &render);
}

TEST_F(RenderSystemTest, InstanceMaterialLeavesTheSharedOneAlone) {
    auto shared = std::make_shared<Material>();
    shared->color = Color(0, 0, 1, 1);
    MeshRenderer& a = GameObject::Create("A").AddComponent<MeshRenderer>(MeshFactory::Box(), shared);
    MeshRenderer& b = GameObject::Create("B").AddComponent<MeshRenderer>(MeshFactory::Box(), shared);
    // GetMaterial() gives the renderer a material of its own before handing it out. From then on
    // SharedMaterial() of `a` returns that one, while `b` still uses the material both were given.
    a.GetMaterial().color = Color(1, 0, 0, 1);
    EXPECT_EQ(shared->color, Color(0, 0, 1, 1));
    EXPECT_EQ(b.SharedMaterial()->color, Color(0, 0, 1, 1));
    EXPECT_EQ(a.SharedMaterial()->color, Color(1, 0, 0, 1));
}

} // namespace
} // namespace engine
