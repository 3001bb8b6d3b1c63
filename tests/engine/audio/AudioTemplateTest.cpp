/*
 * Loads packaged audio clips by path and lets a template start one without a call to Play. The
 * audio system runs on the null device, so playback advances with the stepped frames and not in
 * real time. The fixture sets no assets root of its own and uses whichever is in effect.
 */
#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/GameObject.h"
#include "tests/support/RuntimeFixture.h"

namespace engine {
namespace {

class AudioFromResources : public test::RuntimeFixture {
protected:
    // The base class builds the runtime first, so its address can be passed on here, and the
    // system is destroyed before the runtime is.
    AudioFromResources() : audio(std::make_unique<NullAudioDevice>(), &runtime) {}
    AudioSystem audio;
};

TEST_F(AudioFromResources, PackagedClipsLoadByPathWithoutExtension) {
    const auto click = Resources::Load<AudioClip>("Audio/SoundEffect/Click");
    ASSERT_NE(click, nullptr);
    EXPECT_EQ(click->Name(), "Click");
    EXPECT_EQ(click->Channels(), 1);
    EXPECT_EQ(click->SampleRate(), 22050);

    const auto music = Resources::Load<AudioClip>("Audio/Music/BgMusic"); // the OGG
    ASSERT_NE(music, nullptr);
    // A tolerance of 0.05 s, as the decoded length need not be a round number.
    EXPECT_NEAR(music->Length(), 16.0, 0.05);
}

TEST_F(AudioFromResources, ATemplateSourceWithPlayOnAwakeStartsItsLoop) {
    const auto music = Template::Parse(R"({
        "name": "BgAudio",
        "components": [{"type": "AudioSource", "clip": "Audio/Music/BgMusic", "loop": true, "volume": 0.5,
                        "spatialBlend": 1, "minDistance": 0, "maxDistance": 20, "rolloffMode": "Linear"}]
    })",
                                       "BgAudio.json");
    ASSERT_NE(music, nullptr) << ::testing::PrintToString(log.Errors());
    GameObject* object = music->Instantiate();
    ASSERT_NE(object, nullptr);
    auto* source = object->GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->ClipName(), "BgMusic");
    EXPECT_TRUE(source->Loop());
    EXPECT_FLOAT_EQ(source->Volume(), 0.5f);
    EXPECT_EQ(source->RolloffMode(), AudioRolloffMode::Linear);
    EXPECT_FLOAT_EQ(source->MaxDistance(), 20);
    // Instantiating alone started it, through play on awake.
    EXPECT_TRUE(source->IsPlaying());

    // 17 * 60 frames are 17 s at 60 frames a second, so a source that did not loop would have
    // ended a second ago.
    Frames(17 * 60); // past the clip's 16 s
    EXPECT_TRUE(source->IsPlaying()) << "it loops";
}

} // namespace
} // namespace engine
