// The launcher's scenes: the world loads next to the start scene and its main camera survives both loads.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Paths.h"
#include "engine/render/Camera.h"
#include "game/boot/GameLauncher.h"
#include "game/gameplay/CameraFollow.h"
#include "tests/support/RuntimeFixture.h"
#include "tests/support/TestSupport.h"

namespace upright {
namespace {

// The constructor body runs after `assets` is built and the destructor body before it is deleted,
// so the asset root points at an existing folder for the whole test.
class GameLauncherTest : public engine::test::RuntimeFixture {
protected:
    GameLauncherTest() {
        engine::Paths::SetAssetsRoot(assets.Path());
        engine::Paths::SetPersistentDataPath(assets.Path() / "persistent");
        std::filesystem::create_directories(assets.Path() / "Resources/Scene");
        // The temporary stream closes at the end of the statement, so the scene is on disk before
        // a launch reads it.
        std::ofstream(assets.Path() / "Resources/Scene/GameStart.json")
            << R"({"roots": [{"name": "UICanvas"}]})";
        // The cache is static, so it is emptied here and again at teardown; otherwise a template
        // loaded under one asset root could answer a test that uses another.
        engine::Resources::ClearCache();
    }
    ~GameLauncherTest() override {
        engine::Resources::ClearCache();
        engine::Paths::ResetSettings();
    }
    void WriteWorld(const std::string& json) {
        std::ofstream(assets.Path() / "Resources/Scene/World.json") << json;
    }
    // Launches, without letting the boot component run (only the scenes are looked at).
    void LaunchScenes() {
        GameLauncher::Launch("debug");
        // The boot object has to go before the first frame is run, because that frame would start
        // its component.
        engine::DestroyImmediate(engine::GameObject::Find("GameStart"));
        Frames(2);
    }
    engine::test::TempDir assets;
};

TEST_F(GameLauncherTest, TheWorldLoadsNextToTheStartSceneWithItsMainCamera) {
    engine::GameObject::Create("LeftOver");
    WriteWorld(R"({"roots": [
        {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}, {"type": "CameraFollow"}]},
        {"name": "StaticWater"}]})");
    LaunchScenes();
    EXPECT_EQ(engine::GameObject::Find("LeftOver"), nullptr) << "the start scene replaced what was there";
    EXPECT_NE(engine::GameObject::Find("UICanvas"), nullptr);
    EXPECT_NE(engine::GameObject::Find("StaticWater"), nullptr);
    engine::Camera* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr) << "the world's camera is not destroyed by the start scene's load";
    EXPECT_EQ(camera->GetGameObject().Name(), "Main Camera");
    // Comparing the singleton with the component on this very camera shows that the world's own
    // follower is the registered one.
    EXPECT_EQ(CameraFollow::Instance(), camera->GetComponent<CameraFollow>());
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "a bare one stands in"));
}

// Each test gets a fresh folder and this one never calls WriteWorld, so the launcher finds no
// World.json and has to supply the camera itself.
TEST_F(GameLauncherTest, WithoutAWorldABareCameraStandsIn) {
    LaunchScenes();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no world scene Scene/World"));
    ASSERT_NE(engine::Camera::Main(), nullptr) << "the window is never left without a camera";
    EXPECT_TRUE(engine::Camera::Main()->GetGameObject().CompareTag("MainCamera"));
}

} // namespace
} // namespace upright
