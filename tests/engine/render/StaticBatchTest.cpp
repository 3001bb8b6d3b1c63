/*
 * Checks that StaticBatch merges the parts under its object into fewer draws without changing what
 * is seen. Each test puts parts under `town`, adds the batch, sets its cell size and runs one
 * frame. It then compares the batch's own counts with the opaque list of that frame. Merged parts
 * are disabled and drawn by child objects named "Batch0", "Batch1" and so on, whose renderers hold
 * the joined meshes. Parts are kept apart by cell, by look other than plain colour, and by draw
 * distance.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/StaticBatch.h"
#include "tests/support/RuntimeFixture.h"

namespace engine {
namespace {

// Behaviours that may move or hide what is under them.
struct Spinner : Component {
    // Empty on purpose: having a behaviour that could move the part is enough to keep it out of a
    // batch, even if nothing moves.
    void Update() override {}
};
struct Pickup : Component {
    // With the frame hooks off, the contact handler is what remains to keep this part out of a
    // batch.
    Pickup() { SetWantsFrameHooks(false); }
    void OnTriggerEnter(Collider&) override {}
};

class StaticBatchTest : public test::RuntimeFixture {
protected:
    StaticBatchTest() : render(runtime, std::make_unique<NullRenderDevice>()) {
        Screen::SetSize(540, 960);
        // Called from the body, when the null initialisers of `camera` and `town` have already
        // run; from the initialiser list its values would be overwritten.
        MakeWorld();
    }
    void MakeWorld() {
        // A test may call this again for its next case. Parts and batches from the case before
        // must go, or they would be counted too, and references to them are no longer valid.
        runtime.GetScene().DestroyAll();
        camera = &GameObject::Create("Camera");
        camera->GetTransform().SetPosition({0, 5, -40});
        camera->AddComponent<Camera>();
        town = &GameObject::Create("Town");
    }
    // Gives every caller a new material, so parts can share a batch only if materials are compared
    // by their look and not by their address.
    static std::shared_ptr<Material> Plain(Color color) {
        auto material = std::make_shared<Material>();
        material->color = color;
        return material;
    }
    MeshRenderer& Part(const char* name, Vector3 position, std::shared_ptr<Material> material,
                       std::shared_ptr<Mesh> mesh = MeshFactory::Box()) {
        GameObject& object = GameObject::Create(name, &town->GetTransform());
        object.GetTransform().SetLocalPosition(position);
        return object.AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
    }
    // The frame's opaque draws of a mesh, as the device gets them.
    const DrawItem* DrawOf(const MeshRenderer& renderer) const {
        // Items are matched by mesh address, and null means that the mesh was not drawn. The
        // result points into the last frame's list, so use it before drawing another.
        const auto& opaque = render.LastFrame().views.at(0).opaque;
        const auto found = std::find_if(opaque.begin(), opaque.end(), [&](const DrawItem& item) {
            return item.mesh == renderer.GetMesh().get();
        });
        return found == opaque.end() ? nullptr : &*found;
    }

    RenderSystem render;
    GameObject* camera = nullptr;
    GameObject* town = nullptr;
};

TEST_F(StaticBatchTest, PartsAlikeButForColourShareOneDrawPerCellAndKeepTheirPlaceAndColour) {
    town->GetTransform().SetPosition({100, 0, 0}); // the batch's meshes are in the town's own space
    camera->GetTransform().SetPosition({105, 5, -40});
    const Color red(1, 0, 0, 1), green(0, 1, 0, 1);
    MeshRenderer& a = Part("A", {1, 0, 1}, Plain(red));
    MeshRenderer& b = Part("B", {4, 1, 2}, Plain(green));
    // The turn and the uneven scale make sure that positions and normals go through B's whole
    // matrix and not just its offset.
    b.GetTransform().SetLocalEulerAngles({0, 90, 0});
    b.GetTransform().SetLocalScale({2, 1, 1});
    // With cells of 10 this falls into cell (2, 6) along x and z, while A and B are both in (0,
    // 0).
    MeshRenderer& far = Part("Far", {25, 0, 60}, Plain(red));
    auto glowing = Plain(red);
    glowing->emissive = Color(0.2f, 0.2f, 0.2f, 1);
    MeshRenderer& glow = Part("Glow", {2, 0, 3}, glowing);
    auto glass = Plain(Color(1, 1, 1, 0.5f));
    MeshRenderer& pane = Part("Pane", {2, 0, 4}, glass);
    MeshRenderer& off = Part("Off", {3, 0, 3}, Plain(red));
    off.SetEnabled(false);
    auto waves = MeshFactory::Box();
    waves->SetDynamic(true);
    MeshRenderer& sea = Part("Sea", {3, 0, 5}, Plain(red), waves);
    MeshRenderer& spun = Part("Spun", {2, 0, 5}, Plain(red));
    spun.GetGameObject().AddComponent<Spinner>();
    GameObject& pickup = GameObject::Create("Pickup", &town->GetTransform());
    pickup.AddComponent<Pickup>();
    MeshRenderer& orb = pickup.AddComponent<MeshRenderer>(MeshFactory::Box(), Plain(red));
    // Taken before the merge, as the place where B's vertices must still be afterwards.
    const Matrix4 bWorld = b.GetTransform().LocalToWorldMatrix();
    StaticBatch& batch = town->AddComponent<StaticBatch>();
    // Takes effect because the merge waits for the frame and does not happen in AddComponent.
    batch.SetCellSize(10);
    Frames(1);

    EXPECT_EQ(batch.MergedRenderers(), 4u); // a, b, far, glow
    EXPECT_EQ(batch.Batches(), 3u);         // a + b, far (another cell), glow (another look)
    // The merged parts are switched off, or they would be drawn a second time beside their batch.
    for (const MeshRenderer* merged : {&a, &b, &far, &glow}) {
        EXPECT_FALSE(merged->IsEnabled()) << merged->GetGameObject().Name();
    }
    EXPECT_TRUE(pane.IsEnabled()) << "transparent parts are drawn one by one, back to front";
    EXPECT_TRUE(sea.IsEnabled()) << "a mesh that changes stays its own";
    EXPECT_TRUE(spun.IsEnabled()) << "a part with a behaviour of its own may move";
    EXPECT_TRUE(orb.IsEnabled()) << "a part that reacts to contacts may vanish";
    EXPECT_FALSE(off.IsEnabled());
    const CameraView& view = render.LastFrame().views.at(0);
    EXPECT_EQ(view.opaque.size(), 6u); // three batches, the sea, the spun part and the pickup
    EXPECT_EQ(view.transparent.size(), 1u);

    GameObject* shared = town->FindChild("Batch0");
    ASSERT_NE(shared, nullptr);
    const MeshRenderer& merged = *shared->GetComponent<MeshRenderer>();
    const Mesh& mesh = *merged.GetMesh();
    const auto& box = a.GetMesh()->Vertices();
    // Asserted, since the loop below reads both halves: A's vertices come first and B's start at
    // box.size().
    ASSERT_EQ(mesh.Vertices().size(), box.size() * 2);
    EXPECT_EQ(mesh.Indices().size(), a.GetMesh()->Indices().size() * 2);
    // The colours have moved into the vertices, so the material that A and B now share is white.
    EXPECT_EQ(merged.SharedMaterial()->color, Color::White());
    const Matrix4 model = merged.GetTransform().LocalToWorldMatrix();
    for (std::size_t i = 0; i < box.size(); ++i) {
        const MeshVertex& fromA = mesh.Vertices()[i];
        const MeshVertex& fromB = mesh.Vertices()[box.size() + i];
        // A is neither turned nor scaled, so its place is the plain sum of the town's, its own and
        // the vertex's position.
        const Vector3 aWorld = Vector3(100, 0, 0) + Vector3(1, 0, 1) + box[i].position;
        EXPECT_NEAR(glm::distance(Vector3(model * Vector4(fromA.position, 1)), aWorld), 0, 1e-4f);
        EXPECT_NEAR(glm::distance(Vector3(model * Vector4(fromB.position, 1)),
                                  Vector3(bWorld * Vector4(box[i].position, 1))),
                    0, 1e-4f);
        // Turned a quarter about Y, B's faces look where the turn sends them, still unit long.
        const Vector3 turned = Vector3(bWorld * Vector4(box[i].normal, 0));
        EXPECT_NEAR(glm::distance(fromB.normal, glm::normalize(turned)), 0, 1e-4f);
        EXPECT_EQ(fromA.color, red);
        EXPECT_EQ(fromB.color, green);
    }
    const DrawItem* draw = DrawOf(merged);
    ASSERT_NE(draw, nullptr);
    // The distance in a draw item is squared. The middle of A and B is at (102.5, 0.5, 1.75) and
    // the eye at (105, 5, -40), which gives about 1769.6; the town's origin would give 1650.
    const Vector3 center = Vector3(model * Vector4((mesh.BoundsMin() + mesh.BoundsMax()) * 0.5f, 1));
    const Vector3 eye = camera->GetTransform().Position();
    EXPECT_NEAR(draw->distance, glm::dot(center - eye, center - eye), 1e-2f)
        << "a batch sorts by where its parts stand, not by the town's origin";
    // Batches are numbered in the order of their first part: A with B, then Far, then Glow.
    const MeshRenderer& glowBatch = *town->FindChild("Batch2")->GetComponent<MeshRenderer>();
    EXPECT_EQ(glowBatch.SharedMaterial()->emissive, glowing->emissive);
}

TEST_F(StaticBatchTest, WithoutCellsOneLookIsOneDrawAndCellsOutOfViewAreLeftOut) {
    struct Case {
        // 0 means no grid, so parts that look alike merge wherever they stand.
        float cellSize;
        std::size_t batches;
        std::size_t drawn;
    };
    // A 60° view from 40 units before the row sees about 13 units aside: the first two houses.
    for (const Case& c : {Case{0, 1, 1}, Case{10, 7, 2}}) {
        SCOPED_TRACE("cell size " + std::to_string(c.cellSize));
        MakeWorld();
        for (int i = 0; i < 6; ++i) {
            Part("House", {i * 10.0f, 0, 0}, Plain(Color(0.1f * i, 0.5f, 0.5f, 1)));
        }
        // Stands behind the camera at z = -40. With cells it is a batch of its own that is left
        // out; without them it is part of the single batch, which is drawn whole.
        Part("Behind", {0, 0, -200}, Plain(Color::White()));
        StaticBatch& batch = town->AddComponent<StaticBatch>();
        batch.SetCellSize(c.cellSize);
        Frames(1);
        // A part alone in its cell counts as merged as well, so the total is the same with and
        // without cells.
        EXPECT_EQ(batch.MergedRenderers(), 7u);
        EXPECT_EQ(batch.Batches(), c.batches);
        EXPECT_EQ(render.LastFrame().views.at(0).opaque.size(), c.drawn);
    }
}

TEST_F(StaticBatchTest, PartsWithAnotherDrawDistanceMergeApartAndKeepIt) {
    // Houses whose windows are left out beyond 30 units: the far house shows its wall, not its windows.
    for (const float z : {-15.0f, 100.0f}) {
        Part("Wall", {0, 0, z}, Plain(Color::White()));
        // The near window is about 24.9 from the camera and the far one about 139. With cells of
        // 40 each window falls into the same cell as its wall, so only the draw distance keeps the
        // two apart.
        Part("Window", {0.5f, 0, z - 0.6f}, Plain(Color(0.5f, 0.8f, 1, 1))).SetDrawDistance(30);
    }
    StaticBatch& batch = town->AddComponent<StaticBatch>();
    batch.SetCellSize(40);
    Frames(1);
    EXPECT_EQ(batch.MergedRenderers(), 4u);
    EXPECT_EQ(batch.Batches(), 4u) << "walls and windows apart in each of the two cells";
    std::size_t windows = 0;
    for (const DrawItem& item : render.LastFrame().views.at(0).opaque) {
        // A draw item is matched to its batch by the mesh, and the batch's renderer then tells the
        // draw distance it took over from its parts.
        for (std::size_t i = 0; i < batch.Batches(); ++i) {
            const MeshRenderer& merged =
                *town->FindChild("Batch" + std::to_string(i))->GetComponent<MeshRenderer>();
            windows += merged.GetMesh().get() == item.mesh && merged.DrawDistance() == 30 ? 1 : 0;
        }
    }
    EXPECT_EQ(render.LastFrame().views.at(0).opaque.size(), 3u) << "both walls and the near windows";
    // Of the two window batches only the near one is drawn, which shows that the limit of 30
    // outlived the merge.
    EXPECT_EQ(windows, 1u);
}

} // namespace
} // namespace engine
