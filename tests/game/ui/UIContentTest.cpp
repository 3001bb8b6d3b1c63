// The UI content that ships: every template loads, every image of the image-container map resolves
// through its container, and the start scene has the window root with its two layers.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/assets/Template.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "game/core/ObjectExtensions.h"
#include "tests/game/ui/UIFixture.h"

namespace upright::test {
namespace {

// Runs the shared UI fixture against the shipped assets, so a failure here points to content or
// its map rather than to manager logic.
class UIContentTest : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        // Has to follow the base SetUp, which points the assets root at the temp folder and would
        // otherwise undo the switch.
        UseGameAssets();
    }
};

TEST_F(UIContentTest, TemplatesAndMaterialLoad) {
    for (const char* path :
         {"Prefab/GUI/UIPromptBox_Window", "Prefab/GUI/Widget/Tips", "Prefab/TexturePrefab/UICommon",
          "Prefab/TexturePrefab/UITextures", "Scene/GameStart"}) {
        EXPECT_NE(engine::Resources::Load<engine::Template>(path), nullptr) << path;
    }
    EXPECT_NE(ObjectExtensions::GrayMat(), nullptr);
    // The streamed operand is evaluated only when the expectation fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

TEST_F(UIContentTest, StartSceneHasTheWindowRootAndItsLayers) {
    engine::GameObject::Find("WindowRoot")->SetName("TestWindowRoot"); // the fixture's own root steps aside
    // The manager still holds the fixture's root and layers from Init. After the reset, the
    // pointers checked below must belong to the instantiated scene.
    UIManager::Instance()->ResetForTests();
    engine::Resources::Load<engine::Template>("Scene/GameStart")->InstantiateAll();
    UIManager& ui = *UIManager::Instance();
    ASSERT_NE(ui.WindowRoot(), nullptr);
    ASSERT_NE(ui.NormalLayer(), nullptr);
    ASSERT_NE(ui.TopLayer(), nullptr);
    EXPECT_LT(ui.NormalLayer()->SiblingIndex(), ui.TopLayer()->SiblingIndex()) << "the top layer draws later";
}

TEST_F(UIContentTest, EveryMappedImageResolvesThroughItsContainer) {
    std::ifstream file(std::filesystem::path(UPRIGHT_SOURCE_DIR) / "assets/StreamingAssets/UIAssetMap.json");
    const nlohmann::json map = nlohmann::json::parse(file);
    int images = 0;
    for (const auto& [container, paths] : map.items()) {
        for (const auto& path : paths) {
            // A new node for each path, so an image set by an earlier path cannot make a later one
            // pass.
            engine::GameObject& node = engine::GameObject::Create("probe", &canvas->GetTransform());
            // Images of this container are set as textures on a RawImage; those of the other
            // containers are set as sprites on an Image.
            if (container == "UITextures") {
                auto& raw = node.AddComponent<engine::RawImage>();
                ObjectExtensions::SetTexture(raw, path.get<std::string>(), false);
                EXPECT_NE(raw.GetTexture(), nullptr) << path;
            } else {
                auto& image = node.AddComponent<engine::Image>();
                ObjectExtensions::SetSprite(image, path.get<std::string>(), false);
                EXPECT_NE(image.GetSprite(), nullptr) << path;
            }
            ++images;
        }
    }
    // Guards against an empty or nearly empty map, with which the loops would pass without
    // checking much.
    EXPECT_GE(images, 10);
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

} // namespace
} // namespace upright::test
