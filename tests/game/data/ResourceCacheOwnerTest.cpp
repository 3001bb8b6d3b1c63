// The resource queue owns what is loaded; the engine's cache only finds assets that are still held. So
// the queue's 256-entry rule decides memory: an entry it evicts is freed unless a caller still holds it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Paths.h"
#include "game/data/ResourcesManager.h"
#include "tests/support/RuntimeFixture.h"
#include "tests/support/TestSupport.h"

namespace upright {
namespace {

// Hosts the dispatcher routine, as the scene-utility object does in the game.
class Host : public engine::Component {};

class ResourceCacheOwner : public engine::test::RuntimeFixture {
protected:
    ResourceCacheOwner() {
        for (std::size_t i = 0; i <= ResourcesManager::MaxCacheCount; ++i) {
            std::filesystem::create_directories(root.Path() / "Resources/Text");
            std::ofstream(root.Path() / "Resources/Text" / (std::to_string(i) + ".txt")) << "text " << i;
        }
        engine::Paths::SetAssetsRoot(root.Path());
        engine::Resources::ClearCache();
    }
    ~ResourceCacheOwner() override {
        engine::Resources::ClearCache();
        engine::Paths::ResetSettings();
    }
    static std::string PathOf(std::size_t i) { return "Text/" + std::to_string(i); }

    engine::test::TempDir root;
};

TEST_F(ResourceCacheOwner, AnEntryTheQueueEvictsIsFreedAndOneStillHeldIsShared) {
    ResourcesManager manager;
    manager.InitOn(engine::GameObject::Create("SceneUtils").AddComponent<Host>());
    std::vector<std::weak_ptr<engine::Asset>> loaded;
    for (std::size_t i = 0; i < ResourcesManager::MaxCacheCount; ++i) {
        const auto item = manager.LoadAssetSync(PathOf(i));
        ASSERT_NE(item, nullptr);
        ASSERT_NE(item->Resource(), nullptr) << PathOf(i);
        loaded.push_back(item->Resource());
    }
    // A caller holds the first text itself; a load of it from the engine finds that same asset.
    const std::shared_ptr<engine::TextAsset> held = engine::Resources::Load<engine::TextAsset>(PathOf(0));
    EXPECT_EQ(held, loaded[0].lock()) << "one asset for one path while it lives";
    // Asked for twice, so the queue keeps it and evicts another.
    manager.LoadAssetSync(PathOf(0));

    Frames(1);
    ASSERT_NE(manager.LoadAssetSync(PathOf(ResourcesManager::MaxCacheCount)), nullptr);
    EXPECT_EQ(manager.CacheCount(), ResourcesManager::MaxCacheCount);
    std::vector<std::size_t> evicted;
    for (std::size_t i = 0; i < loaded.size(); ++i) {
        if (manager.CachedItem(PathOf(i)) == nullptr) {
            evicted.push_back(i);
            EXPECT_TRUE(loaded[i].expired()) << PathOf(i) << " was evicted yet stays in memory";
        } else {
            EXPECT_FALSE(loaded[i].expired()) << PathOf(i) << " is cached yet was freed";
        }
    }
    EXPECT_EQ(evicted.size(), 1u) << "the 257th entry evicts one";
    EXPECT_FALSE(loaded[0].expired()) << "held by its caller";
}

} // namespace
} // namespace upright
