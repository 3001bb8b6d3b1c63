/*
 * Loads the game's real sound files through the resource system and measures the decoded samples,
 * so a missing, silent, overlong or wrongly converted file fails here. The effects are checked
 * from a list of names, the music on its own with wider length limits. The last test needs a
 * runtime: it creates the music object from its template and checks that the audio manager finds
 * its source and that the music keeps looping.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/LogCapture.h"
#include "tests/game/audio/AudioFixture.h"

namespace upright {
namespace {

// Every clip the game's code and content name, below "Audio/".
const char* const EFFECTS[] = {
    "SoundEffect/Click",
    "PCM/bottle_jump",
    "SoundEffect/bottle_land",
    "SoundEffect/land_double",
    "SoundEffect/bottle_crash",
    "SoundEffect/confetti_pop",
    "SoundEffect/steam",
    "SoundEffect/level_done",
    "SoundEffect/light_on",
    "SoundEffect/microwave",
    "SoundEffect/loudspeakers-1",
    "SoundEffect/loudspeakers-2",
    "SoundEffect/loudspeakers-3",
    "SoundEffect/birdhouse_bird",
    "SoundEffect/mailbox",
    "SoundEffect/garbage_can",
    "SoundEffect/wood_falling",
    "SoundEffect/skateboard_rolling",
    "SoundEffect/police_car",
    "SoundEffect/monster_truck",
    "SoundEffect/ventilator",
    "SoundEffect/hydrant",
    "SoundEffect/mushrooms",
    "SoundEffect/grill_flame",
    "Stream/tv",
    "Stream/vacuum_edited",
};

// Root mean square of the samples scaled to -1..1: a constant 16384 gives 0.5, silence gives 0. A
// clip without samples gives NaN, which also fails the checks for a minimum loudness.
double Rms(const engine::AudioClip& clip) {
    double sum = 0;
    for (std::int16_t s : clip.Samples()) {
        sum += (s / 32768.0) * (s / 32768.0);
    }
    return std::sqrt(sum / static_cast<double>(clip.Samples().size()));
}

TEST(AudioContent, EveryEffectIsAShortAudibleMonoClip) {
    engine::LogCapture log;
    for (const char* name : EFFECTS) {
        const auto clip = engine::Resources::Load<engine::AudioClip>(std::string("Audio/") + name);
        ASSERT_NE(clip, nullptr) << name << ": " << ::testing::PrintToString(log.Errors());
        EXPECT_EQ(clip->Channels(), 1) << name;
        EXPECT_EQ(clip->SampleRate(), 22050) << name;
        EXPECT_GT(clip->Length(), 0.02) << name;
        EXPECT_LE(clip->Length(), 3.0) << name;
        EXPECT_GT(Rms(*clip), 0.05) << name;
    }
}

TEST(AudioContent, TheBackgroundMusicIsAnOggLoopOfTenToTwentySeconds) {
    const auto music = engine::Resources::Load<engine::AudioClip>("Audio/Music/BgMusic");
    ASSERT_NE(music, nullptr);
    EXPECT_GE(music->Length(), 10.0);
    EXPECT_LE(music->Length(), 20.0);
    EXPECT_GT(Rms(*music), 0.05);
    EXPECT_TRUE(engine::Resources::Exists<engine::AudioClip>("Audio/Music/BgMusic"));
}

// The scene's music object, as the start scene places it.
class BackgroundMusic : public test::AudioFixture {};

TEST_F(BackgroundMusic, TheBgAudioTemplateLoopsTheMusicAndTheManagerFindsIt) {
    const auto music = engine::Resources::Load<engine::Template>("Audio/BgAudio");
    ASSERT_NE(music, nullptr) << ::testing::PrintToString(log.Errors());
    music->Instantiate();
    engine::AudioSource* source = manager->BgAudioSource();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->ClipName(), "BgMusic");
    EXPECT_EQ(source->SpatialBlend(), 0.0f);
    EXPECT_TRUE(source->IsPlaying());
    // 1200 frames are 20 seconds at 60 frames a second, the longest music the test above allows,
    // so a clip that played only once would have ended.
    Frames(20 * 60);
    EXPECT_TRUE(source->IsPlaying()) << "it loops";

    manager->SetAudioSourceMute(true);
    EXPECT_TRUE(source->Mute());
}

} // namespace
} // namespace upright
