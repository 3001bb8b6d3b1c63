// A shared template built under its slot: placed by the slot, fresh per instance, and a template that
// includes itself stops with an error instead of recursing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Paths.h"
#include "game/props/PrefabInstance.h"
#include "tests/support/RuntimeFixture.h"
#include "tests/support/TestSupport.h"

namespace upright {
namespace {

// Writes prefab JSON into a temporary assets root and checks what a PrefabInstance slot builds
// from it. Each test calls Write for its templates, then Build, which loads through the Resources
// cache and instantiates, and reaches the built pieces through Instance() on the slot's component.
// The assets root and the cache are global, so the cache is cleared around every test; otherwise a
// template of one test could be served to the next.
class PrefabInstanceTest : public engine::test::RuntimeFixture {
protected:
    void SetUp() override {
        engine::Paths::SetAssetsRoot(dir.Path());
        engine::Resources::ClearCache();
    }
    void TearDown() override {
        RuntimeFixture::TearDown();
        engine::Resources::ClearCache();
    }

    // The path is a resource name without folder or extension: "Piece" becomes
    // Resources/Piece.json under the temporary root. The unnamed stream closes at the end of its
    // statement, so the text is on disk before Build reads it.
    void Write(const std::string& path, const std::string& json) {
        const auto file = dir.Path() / "Resources" / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << json;
    }

    // Returns null when the template does not load, so callers assert on the result before using
    // it.
    engine::GameObject* Build(const std::string& path) {
        const auto prefab = engine::Resources::Load<engine::Template>(path);
        return prefab ? prefab->Instantiate() : nullptr;
    }

    engine::test::TempDir dir;
};

TEST_F(PrefabInstanceTest, EachSlotBuildsItsOwnPieceWhereTheSlotStands) {
    Write("Piece", R"({"name": "Stool", "children": [{"name": "Seat",
        "components": [{"type": "Transform", "position": [0, 0.5, 0]}]}]})");
    Write("Room", R"({"name": "Room", "children": [
        {"name": "A", "components": [{"type": "Transform", "position": [2, 0, 0]},
                                     {"type": "PrefabInstance", "prefab": "Piece"}]},
        {"name": "B", "components": [{"type": "Transform", "position": [5, 1, 0], "scale": [2, 2, 2]},
                                     {"type": "PrefabInstance", "prefab": "Piece"}]}]})");
    engine::GameObject* room = Build("Room");
    ASSERT_NE(room, nullptr);
    auto* a = engine::GameObject::Find("A")->GetComponent<PrefabInstance>();
    auto* b = engine::GameObject::Find("B")->GetComponent<PrefabInstance>();
    ASSERT_NE(a->Instance(), nullptr);
    ASSERT_NE(b->Instance(), nullptr);
    EXPECT_NE(a->Instance(), b->Instance()) << "every slot gets a piece of its own";
    EXPECT_EQ(a->Instance()->GetTransform().Parent(), &a->GetTransform());
    // Gives the world position of the piece's first child, the Seat at local (0, 0.5, 0). Under A
    // that is (2, 0 + 0.5, 0); under B the slot's scale doubles the offset, giving (5, 1 + 2 *
    // 0.5, 0).
    const auto seat = [](PrefabInstance* slot) {
        return slot->Instance()->GetTransform().Children().front()->Position();
    };
    EXPECT_EQ(seat(a), engine::Vector3(2, 0.5f, 0));
    EXPECT_EQ(seat(b), engine::Vector3(5, 2, 0)) << "the slot's scale scales the piece";
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(PrefabInstanceTest, ATemplateThatIncludesItselfStopsWithAnError) {
    Write("Loop", R"({"name": "Loop", "components": [{"type": "PrefabInstance", "prefab": "Loop"}]})");
    engine::GameObject* root = Build("Loop");
    ASSERT_NE(root, nullptr);
    int depth = 0;
    // Walks from each object to the piece its slot built and ends at the slot that refused to
    // build. The root is counted too, hence MAX_NESTING + 1.
    for (engine::GameObject* o = root; o != nullptr;) {
        auto* slot = o->GetComponent<PrefabInstance>();
        o = slot ? slot->Instance() : nullptr;
        ++depth;
    }
    EXPECT_EQ(depth, PrefabInstance::MAX_NESTING + 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Loop.json nests deeper than 8"));
}

TEST_F(PrefabInstanceTest, MissingPrefabIsAnErrorAndBuildsNothing) {
    Write("Empty", R"({"name": "Empty", "components": [{"type": "PrefabInstance"}]})");
    engine::GameObject* root = Build("Empty");
    ASSERT_NE(root, nullptr);
    // The object itself is still built; only its slot stays empty.
    EXPECT_EQ(root->GetComponent<PrefabInstance>()->Instance(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "PrefabInstance: object \"Empty\" names no prefab"));
}

} // namespace
} // namespace upright
