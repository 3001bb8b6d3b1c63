/*
 * Checks the settings of the UI sound component, first as created in code and then as read from a
 * template. No sound is played; only the stored path, volume and trigger are looked at.
 */
#include <gtest/gtest.h>

#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "game/audio/UIAudio.h"
#include "tests/support/RuntimeFixture.h"

namespace upright {
namespace {

class UIAudioTest : public engine::test::RuntimeFixture {};

TEST_F(UIAudioTest, DefaultsToTheClickSoundOnClick) {
    const UIAudio& audio = engine::GameObject::Create("btnStart").AddComponent<UIAudio>();
    EXPECT_EQ(audio.AudioPath(), "SoundEffect/Click");
    EXPECT_FLOAT_EQ(audio.Volume(), 0.7f);
    EXPECT_EQ(audio.TriggerType(), UIAudioTriggerType::Click);
    // The number is pinned along with the name, so inserting or reordering enumerators ahead of it
    // fails here.
    EXPECT_EQ(static_cast<int>(UIAudioTriggerType::Hover), 3);
}

TEST_F(UIAudioTest, ControlsSetTheirValuesInTheirTemplate) {
    const auto button = engine::Template::Parse(R"({
        "name": "btnMute",
        "components": [{"type": "UIAudio", "path": "SoundEffect/light_on", "volume": 0.3,
                        "triggerType": "PressDown"}]
    })",
                                                "btnMute.json");
    ASSERT_NE(button, nullptr) << ::testing::PrintToString(log.Errors());
    const auto* audio = button->Instantiate()->GetComponent<UIAudio>();
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio->AudioPath(), "SoundEffect/light_on");
    EXPECT_FLOAT_EQ(audio->Volume(), 0.3f);
    EXPECT_EQ(audio->TriggerType(), UIAudioTriggerType::PressDown);

    // An unknown trigger name rejects the whole template instead of falling back to Click, and the
    // logged error carries the file name passed to Parse.
    EXPECT_EQ(engine::Template::Parse(R"({"components": [{"type": "UIAudio", "triggerType": "Swipe"}]})",
                                      "bad.json"),
              nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "bad.json"));
}

} // namespace
} // namespace upright
