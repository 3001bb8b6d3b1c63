// The queue over the engine's real packaged resources and its background loads.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/GameObject.h"
#include "game/data/ResourcesManager.h"
#include "tests/support/RuntimeFixture.h"
#include "tests/support/TestSupport.h"

namespace upright {
namespace {

class Host : public engine::Component {};

class EngineResourceLoaderTest : public engine::test::RuntimeFixture {
protected:
    // The cache is cleared last, once the new assets folder is in force, so no asset cached by an
    // earlier test can answer for a path here.
    EngineResourceLoaderTest() {
        std::filesystem::create_directories(dir.Path() / "Resources" / "Config");
        std::ofstream(dir.Path() / "Resources" / "Config" / "Hello.txt") << "hello";
        setenv("UPRIGHT_ASSETS", dir.Path().c_str(), 1);
        engine::Resources::ClearCache();
    }
    // Background loads may still be reading from dir, which is destroyed after this body, so they
    // are waited for first. The cache and the variable then go back to a neutral state for the
    // next test.
    ~EngineResourceLoaderTest() override {
        engine::Resources::WaitForIdle();
        engine::Resources::ClearCache();
        unsetenv("UPRIGHT_ASSETS");
    }
    engine::test::TempDir dir;
};

TEST_F(EngineResourceLoaderTest, LoadsPackagedFilesInTheBackground) {
    ResourcesManager manager;
    manager.InitOn(engine::GameObject::Create("SceneUtils").AddComponent<Host>());

    std::shared_ptr<ResourceItem> hello;
    std::shared_ptr<ResourceItem> missing;
    manager.LoadAssetAsync(
        "Config/Hello", ResLoadCallback::FromCallable([&](const auto& item, const auto&) { hello = item; }));
    manager.LoadAssetAsync("Config/Missing", ResLoadCallback::FromCallable(
                                                 [&](const auto& item, const auto&) { missing = item; }));
    // Frames lets the manager start loads and collect results; WaitForIdle lets the background
    // work end in between. The limit of 10 turns a callback that never comes into a failed
    // assertion and not an endless loop.
    for (int frame = 0; frame < 10 && !(hello && missing); ++frame) {
        Frames(1);
        engine::Resources::WaitForIdle();
    }
    ASSERT_NE(hello, nullptr);
    ASSERT_NE(hello->ResourceAs<engine::TextAsset>(), nullptr);
    EXPECT_EQ(hello->ResourceAs<engine::TextAsset>()->Text(), "hello");
    // A failed load also calls back, with an item whose resource is null, which is why the loop
    // can wait for both.
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->Resource(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "load asset error: Config/Missing"));

    // Compares pointers: the synchronous load must hand out the very asset that the background
    // load brought in.
    EXPECT_EQ(manager.LoadAssetSync<engine::TextAsset>("Config/Hello"),
              hello->ResourceAs<engine::TextAsset>());
}

} // namespace
} // namespace upright
