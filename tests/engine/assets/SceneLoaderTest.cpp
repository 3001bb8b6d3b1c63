/*
 * Runs the scene loader against JSON scenes written to a temporary assets folder. The tests name a
 * scene by its path below Resources without the extension, load it in place of or on top of the
 * current objects, and then look objects up by name. A replacing load only marks the old objects
 * for destruction, so a frame has to run before lookups show the final scene.
 */
#include "engine/assets/SceneLoader.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Paths.h"
#include "tests/engine/assets/Probe.h"
#include "tests/support/RuntimeFixture.h"
#include "tests/support/TestSupport.h"

namespace engine::test {
namespace {

class SceneLoaderTest : public RuntimeFixture {
protected:
    void SetUp() override {
        Paths::SetAssetsRoot(folder.Path());
        std::filesystem::create_directories(folder.Path() / "Resources/Scene");
        // The stream is a temporary, so the file is flushed and closed when this statement ends,
        // before a test can load it. Lamp's probe names itself by its full path from the root,
        // Room/Lamp.
        std::ofstream(folder.Path() / "Resources/Scene/Main.json") << R"({"roots": [
            {"name": "Camera", "tag": "MainCamera"},
            {"name": "Room", "children": [{"name": "Lamp", "components": [{"type": "Probe", "peer": "Room/Lamp"}]}]}]})";
    }
    void TearDown() override {
        // The runtime goes first, while the assets root and cache are still in place. Clearing
        // both afterwards keeps this folder's scenes from reaching the next test.
        RuntimeFixture::TearDown();
        Resources::ClearCache();
        Paths::SetAssetsRoot({});
    }
    TempDir folder;
};

TEST_F(SceneLoaderTest, ReplacesTheSceneButKeepsKeptObjects) {
    GameObject& old = GameObject::Create("OldRoom");
    GameObject& manager = GameObject::Create("Manager");
    runtime.GetScene().KeepOnUnload(manager);
    ASSERT_TRUE(SceneLoader::Load("Scene/Main"));
    EXPECT_EQ(SceneLoader::CurrentScene(), "Scene/Main");
    // The old object is still there to be asked, because destruction completes only in the frame
    // below.
    EXPECT_TRUE(old.IsPendingDestroy());
    Frames(1);
    EXPECT_EQ(GameObject::Find("OldRoom"), nullptr);
    EXPECT_NE(GameObject::Find("Manager"), nullptr);
    GameObject* lamp = GameObject::Find("Room/Lamp");
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(lamp->GetComponent<Probe>()->peer.Get(), lamp->GetComponent<Probe>());
    // Camera and Room are counted, while the kept Manager is not.
    EXPECT_EQ(SceneLoader::LoadedRoots().size(), 2u);
    EXPECT_EQ(GameObject::Find("Camera")->Tag(), "MainCamera");
}

TEST_F(SceneLoaderTest, AdditiveLoadKeepsTheSceneAndItsRoots) {
    // A scene may also be one object without a "roots" list, which gives one root.
    std::ofstream(folder.Path() / "Resources/Scene/Start.json") << R"({"name": "Canvas"})";
    ASSERT_TRUE(SceneLoader::Load("Scene/Start"));
    ASSERT_TRUE(SceneLoader::LoadAdditive("Scene/Main"));
    Frames(1);
    EXPECT_NE(GameObject::Find("Canvas"), nullptr) << "an additive load destroys nothing";
    EXPECT_NE(GameObject::Find("Room/Lamp"), nullptr);
    // Canvas from the first load plus Camera and Room from the second.
    EXPECT_EQ(SceneLoader::LoadedRoots().size(), 3u);
    EXPECT_FALSE(SceneLoader::LoadAdditive("Scene/Nowhere"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot load scene \"Scene/Nowhere\""));
    EXPECT_NE(GameObject::Find("Canvas"), nullptr);
}

TEST_F(SceneLoaderTest, MissingSceneLeavesTheCurrentOneAlone) {
    GameObject& old = GameObject::Create("OldRoom");
    EXPECT_FALSE(SceneLoader::Load("Scene/Nowhere"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot load scene \"Scene/Nowhere\""));
    Frames(1);
    // Comparing addresses shows it is the same object, not a new one of that name.
    EXPECT_EQ(GameObject::Find("OldRoom"), &old);
}

} // namespace
} // namespace engine::test
