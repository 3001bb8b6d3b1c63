/*
 * Checks generated meshes by their geometry and the water surface by when its mesh changes. The
 * shape tests walk vertices and triangles to compare size, normals and winding, or count them
 * against the requested divisions. The water tests run frames and watch the mesh's version number,
 * which rises when the waves move the vertices. Waves need a device that shows something and a
 * camera that drew the sea, so those tests set up the render system and camera before taking a
 * baseline.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/WaterSurface.h"
#include "tests/support/RuntimeFixture.h"
#include "tests/support/ShowingDevice.h"

namespace engine {
namespace {

// The shapes are centred on the origin, so halfExtents is also the largest corner: a box of {2, 1,
// 4} must reach {1, 0.5, 2}.
struct Shape {
    std::string name;
    std::function<std::shared_ptr<Mesh>()> make;
    Vector3 halfExtents;
};

// Every shape is closed or flat around the origin: normals are unit and point away from the centre,
// triangles face the way their normals do (what RecalculateNormals and lighting rely on), and the
// vertices fill the requested size.
TEST(MeshFactoryTest, ShapesHaveOutwardNormalsAndTheirSize) {
    const std::vector<Vector2> bottle = {{0.3f, -1.0f}, {0.3f, 0.3f}, {0.12f, 0.6f}, {0.1f, 1.0f}};
    const Shape shapes[] = {
        {"box",
         [] {
             return MeshFactory::Box({2, 1, 4});
         },
         {1, 0.5f, 2}},
        {"cylinder", [] { return MeshFactory::Cylinder(0.5f, 2.0f); }, {0.5f, 1, 0.5f}},
        {"sphere", [] { return MeshFactory::Sphere(1.0f); }, {1, 1, 1}},
        {"capsule", [] { return MeshFactory::Capsule(0.5f, 3.0f); }, {0.5f, 1.5f, 0.5f}},
        {"lathe", [&] { return MeshFactory::Lathe(bottle, 16); }, {0.3f, 1.0f, 0.3f}},
    };
    for (const Shape& shape : shapes) {
        const auto mesh = shape.make();
        ASSERT_FALSE(mesh->Indices().empty()) << shape.name;
        ASSERT_EQ(mesh->Indices().size() % 3, 0u);
        Vector3 max(-1e9f);
        for (const MeshVertex& v : mesh->Vertices()) {
            EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f) << shape.name;
            max = glm::max(max, v.position);
        }
        EXPECT_NEAR(max.x, shape.halfExtents.x, 0.02f) << shape.name;
        EXPECT_NEAR(max.y, shape.halfExtents.y, 0.02f) << shape.name;
        EXPECT_NEAR(max.z, shape.halfExtents.z, 0.02f) << shape.name;
        const auto& v = mesh->Vertices();
        const auto& idx = mesh->Indices();
        int inward = 0;
        for (std::size_t i = 0; i < idx.size(); i += 3) {
            ASSERT_LT(idx[i + 2], v.size());
            const Vector3 a = v[idx[i]].position, b = v[idx[i + 1]].position, c = v[idx[i + 2]].position;
            // The cross product points the way the winding faces, and its length is twice the
            // triangle's area. Near zero area it has no usable direction, so such triangles are
            // skipped.
            const Vector3 face = glm::cross(b - a, c - a);
            if (glm::length(face) < 1e-9f) {
                continue; // degenerate at a pole
            }
            // The sum of the corner normals stands for their average. Just the sign of the dot
            // product is used, so neither vector needs to be unit length.
            const Vector3 normal = v[idx[i]].normal + v[idx[i + 1]].normal + v[idx[i + 2]].normal;
            inward += glm::dot(face, normal) < 0 ? 1 : 0;
        }
        EXPECT_EQ(inward, 0) << shape.name;
    }
}

TEST(MeshFactoryTest, PlaneGridAndRecalculatedNormalsFaceUp) {
    auto plane = MeshFactory::PlaneGrid(4, 2, 4, 2);
    // 4 by 2 cells have 5 by 3 corners, which makes 15 vertices; each cell is two triangles, so 8
    // cells need 48 indices.
    EXPECT_EQ(plane->Vertices().size(), 15u);
    EXPECT_EQ(plane->Indices().size(), 4u * 2u * 6u);
    const auto version = plane->Version();
    plane->RecalculateNormals();
    EXPECT_GT(plane->Version(), version);
    for (const MeshVertex& v : plane->Vertices()) {
        EXPECT_NEAR(v.normal.y, 1.0f, 1e-5f);
    }
}

TEST(MeshFactoryTest, LatheCapsOnlyWhereTheProfileLeavesTheAxis) {
    const auto closed = MeshFactory::Lathe({{0, -1}, {0.5f, 0}, {0, 1}}, 8);
    const auto open = MeshFactory::Lathe({{0.5f, -1}, {0.5f, 1}}, 8, false);
    const auto capped = MeshFactory::Lathe({{0.5f, -1}, {0.5f, 1}}, 8, true);
    // Each of the 3 profile points becomes a ring of 9 vertices for 8 segments, the seam vertex
    // being stored twice. Both ends lie on the axis, so no cap vertices are added to the 27.
    EXPECT_EQ(closed->Vertices().size(), 3u * 9u);
    // Two caps of 8 triangles add 48 indices.
    EXPECT_EQ(capped->Indices().size(), open->Indices().size() + 2u * 8u * 3u);
    EXPECT_TRUE(MeshFactory::Lathe({{1, 0}}, 8)->Indices().empty());
}

class WaterSurfaceTest : public test::RuntimeFixture {};

using test::ShowingDevice;

TEST_F(WaterSurfaceTest, VerticesFollowTheWavesEachFrame) {
    RenderSystem render(runtime, std::make_unique<ShowingDevice>());
    Screen::SetSize(540, 960);
    GameObject& eye = GameObject::Create("Camera"); // the waves move while a camera draws the sea
    eye.GetTransform().SetPosition({0, 5, -20});
    eye.AddComponent<Camera>();
    GameObject& sea = GameObject::Create("Sea");
    WaterSurface& water = sea.AddComponent<WaterSurface>();
    water.SetGrid(10, 10, 10, 10);
    ASSERT_NE(sea.GetComponent<MeshRenderer>(), nullptr);
    EXPECT_EQ(sea.GetComponent<MeshRenderer>()->GetMesh(), water.GetMesh());
    Frames(1);
    const auto version = water.GetMesh()->Version();
    const float before = water.GetMesh()->Vertices()[13].position.y;
    Frames(10);
    EXPECT_GT(water.GetMesh()->Version(), version);
    const MeshVertex& v = water.GetMesh()->Vertices()[13];
    EXPECT_NE(v.position.y, before);
    // The mesh must match HeightAt at the vertex's own x and z for the current time, so code that
    // asks for the height gets the surface that is drawn.
    EXPECT_NEAR(v.position.y,
                water.HeightAt(v.position.x, v.position.z, static_cast<float>(Time::TimeSinceStart())),
                1e-5f);
    EXPECT_LE(std::abs(v.position.y), water.Amplitude());
}

TEST_F(WaterSurfaceTest, StaysStillWhenNothingIsShown) {
    struct Case {
        const char* run;
        bool renderSystem;
    };
    for (const Case c : {Case{"a null device", true}, Case{"no render system (a level session)", false}}) {
        SCOPED_TRACE(c.run);
        // Declared inside the loop so that the first run's render system is gone before the second
        // run, which needs none to exist.
        std::unique_ptr<RenderSystem> render;
        if (c.renderSystem) {
            render = std::make_unique<RenderSystem>(runtime, std::make_unique<NullRenderDevice>());
        }
        EXPECT_FALSE(RenderSystem::Shows());
        GameObject& sea = GameObject::Create("Sea");
        WaterSurface& water = sea.AddComponent<WaterSurface>();
        water.SetGrid(10, 10, 10, 10);
        Frames(1);
        const auto version = water.GetMesh()->Version();
        const float before = water.GetMesh()->Vertices()[13].position.y;
        Frames(10);
        EXPECT_EQ(water.GetMesh()->Version(), version) << "the sea waves though nothing shows it";
        EXPECT_EQ(water.GetMesh()->Vertices()[13].position.y, before);
        DestroyImmediate(&sea);
    }
}

TEST_F(WaterSurfaceTest, RestsWhileNoCameraDrawsIt) {
    RenderSystem render(runtime, std::make_unique<ShowingDevice>());
    Screen::SetSize(540, 960);
    GameObject& eye = GameObject::Create("Camera");
    eye.GetTransform().SetPosition({0, 5, -20});
    eye.AddComponent<Camera>();
    GameObject& sea = GameObject::Create("Sea");
    WaterSurface& water = sea.AddComponent<WaterSurface>();
    water.SetGrid(10, 10, 10, 10);
    struct Case {
        const char* what;
        Vector3 eyeAngles;
        float drawDistance;
        bool waves;
    };
    // The eye is about 20.6 units from the origin: a draw distance of 5 hides the sea, while 0
    // sets no limit. A turn of 180 degrees puts the sea behind the camera. The first setup comes
    // again at the end to show that resting waves start once more.
    for (const Case& c :
         {Case{"in view", {0, 0, 0}, 0, true}, Case{"looked away from", {0, 180, 0}, 0, false},
          Case{"beyond its draw distance", {0, 0, 0}, 5, false}, Case{"in view again", {0, 0, 0}, 0, true}}) {
        SCOPED_TRACE(c.what);
        eye.GetTransform().SetEulerAngles(c.eyeAngles);
        sea.GetComponent<MeshRenderer>()->SetDrawDistance(c.drawDistance);
        Frames(2); // one frame to be drawn or not, the next to move the waves or not
        const auto version = water.GetMesh()->Version();
        Frames(3);
        EXPECT_EQ(water.GetMesh()->Version() > version, c.waves);
        EXPECT_EQ(sea.GetComponent<MeshRenderer>()->IsVisible(), c.waves);
    }
}

} // namespace
} // namespace engine
