/*
 * Checks that a click sound belongs to the completed click and not to the press or release.
 * Pointer calls go through UIManager to two objects under one window, of which only one carries a
 * UIAudio, and the audio manager's list of 2D sounds in use shows the result.
 */
#include <gtest/gtest.h>

#include "game/audio/UIAudio.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIWindow.h"
#include "tests/game/audio/AudioFixture.h"

namespace upright::test {
namespace {

class UISoundTest : public AudioFixture {
protected:
    UISoundTest() {
        engine::GameObject& window = engine::GameObject::Create("Win");
        window.AddComponent<UIWindow>();
        plain = &engine::GameObject::Create("plain", &window.GetTransform());
        clicky = &engine::GameObject::Create("clicky", &window.GetTransform());
        clicky->AddComponent<UIAudio>(); // the default: "SoundEffect/Click" on Click
    }
    std::size_t Playing() { return manager->Audio2DInUsed().size(); }

    engine::GameObject* plain = nullptr;
    engine::GameObject* clicky = nullptr;
    UIManager& ui = *UIManager::Instance();
};

TEST_F(UISoundTest, ClickSoundPlaysOnlyWhenTheClickCompletes) {
    ui.OnPointerDown(plain);
    ui.OnPointerClick(plain);
    ui.OnPointerDown(clicky);
    ui.OnPointerUp(clicky);
    Settle();
    EXPECT_EQ(Playing(), 0u) << "no sound on press or release, none without a UIAudio";

    // The earlier calls left nothing playing, so the single sound found next can come only from
    // this click.
    ui.OnPointerClick(clicky);
    Settle();
    ASSERT_EQ(Playing(), 1u);
    EXPECT_EQ(manager->Audio2DInUsed()[0]->Path(), "Audio/SoundEffect/Click");
    EXPECT_EQ(null->Played(), std::vector<std::string>{"Click"});
    EXPECT_TRUE(log.Errors().empty());
}

} // namespace
} // namespace upright::test
