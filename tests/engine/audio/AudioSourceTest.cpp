/*
 * Plays clips through AudioSource on a NullAudioDevice and inspects the voices that device
 * records. The fixture builds the device, an AudioSystem that owns it and a listener; sources take
 * voices from the system, and running frames moves playback on, updates positional gain and
 * reclaims finished voices. Each test gets a new device whose voices are numbered from 1, which is
 * why tests can look up a voice by the order in which it was played.
 */
#include <gtest/gtest.h>

#include <limits>
#include <utility>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/engine/audio/ToneClip.h"
#include "tests/support/RuntimeFixture.h"

namespace engine {
namespace {

class AudioSourceOnNullDevice : public test::RuntimeFixture {
protected:
    // The raw pointer is taken before the device moves into the system, which then owns it. It is
    // valid only while audio lives.
    AudioSourceOnNullDevice() {
        auto device = std::make_unique<NullAudioDevice>();
        null = device.get();
        audio = std::make_unique<AudioSystem>(std::move(device), &runtime);
        listener = &GameObject::Create("Camera").AddComponent<AudioListener>();
    }
    // The listener volume is static, so it is put back to full for the next test.
    ~AudioSourceOnNullDevice() override { AudioListener::SetVolume(1); }

    AudioSource& MakeSource(const char* name, Vector3 position = {0, 0, 0}) {
        GameObject& object = GameObject::Create(name);
        object.GetTransform().SetPosition(position);
        return object.AddComponent<AudioSource>();
    }

    NullAudioDevice* null = nullptr;
    std::unique_ptr<AudioSystem> audio;
    AudioListener* listener = nullptr;
};

TEST_F(AudioSourceOnNullDevice, PlaysUntilTheClipEndsThenGivesItsVoiceBack) {
    AudioSource& source = MakeSource("Speaker");
    source.SetClip(test::ToneClip("beep", 0.5));
    EXPECT_EQ(source.ClipName(), "beep");
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(null->PlayCount("beep"), 1);
    EXPECT_EQ(audio->SoundingSourceCount(), 1);

    Frames(20); // 0.33 s
    EXPECT_TRUE(source.IsPlaying());
    Frames(12); // past 0.5 s
    EXPECT_FALSE(source.IsPlaying());
    // The voice went back without a call to Stop; running the frames was enough.
    EXPECT_EQ(null->VoiceCount(), 0);
    EXPECT_EQ(audio->SoundingSourceCount(), 0);

    // Playing again takes a fresh voice.
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(null->PlayCount("beep"), 2);
}

TEST_F(AudioSourceOnNullDevice, LoopsPausesResumesAndStops) {
    AudioSource& source = MakeSource("Fan");
    source.SetClip(test::ToneClip("hum", 0.2));
    source.SetLoop(true);
    source.Play();
    // One second is five times the 0.2 s clip, so only looping can keep it playing.
    Frames(60);
    EXPECT_TRUE(source.IsPlaying());

    source.Pause();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(source.IsPaused());
    Frames(60);
    EXPECT_EQ(null->VoiceCount(), 1) << "a paused voice is kept";
    source.UnPause();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(null->PlayCount("hum"), 1) << "resuming is not a new play";

    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    // The source reports the stop at once; the voice count is read after a frame has run.
    Frames(1);
    EXPECT_EQ(null->VoiceCount(), 0);
}

TEST_F(AudioSourceOnNullDevice, OneShotsOverlapWithoutReplacingTheClip) {
    AudioSource& source = MakeSource("Door");
    source.SetClip(test::ToneClip("music", 2.0));
    source.SetVolume(0.8f);
    source.Play();
    source.PlayOneShot(test::ToneClip("knock", 0.1), 0.5f);
    source.PlayOneShot(test::ToneClip("knock", 0.1), 0.5f);
    EXPECT_EQ(source.ClipName(), "music");
    // Three voices sound together: the clip and two knocks.
    EXPECT_EQ(null->PlayingCount(), 3);
    EXPECT_EQ(null->PlayCount("knock"), 2);
    // Voice 1 is the clip and voice 2 the first knock. Its gain is the source volume times the
    // one-shot's own scale: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(null->Find(2)->gain, 0.4f);

    Frames(10);
    EXPECT_EQ(null->VoiceCount(), 1) << "finished one-shots are reclaimed";
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(AudioSourceOnNullDevice, AOneShotFloodKeepsABoundedNumberOfVoices) {
    AudioSource& source = MakeSource("Drum");
    const auto clip = test::ToneClip("hit", 1.0);
    // No frame runs inside this loop, so nothing finishes and the limit has to be kept by
    // PlayOneShot itself. All 1000 plays still reach the device; older voices make room for newer
    // ones.
    for (int i = 0; i < 1000; ++i) {
        source.PlayOneShot(clip);
    }
    EXPECT_EQ(null->VoiceCount(), AudioSource::MAX_ONE_SHOTS);
    EXPECT_EQ(null->PlayingCount(), AudioSource::MAX_ONE_SHOTS);
    EXPECT_EQ(null->PlayCount("hit"), 1000);
}

TEST_F(AudioSourceOnNullDevice, PositionalGainFollowsDistanceEachFrame) {
    AudioSource& source = MakeSource("Radio", {0, 0, 2.5f});
    source.SetClip(test::ToneClip("radio", 5));
    source.SetSpatialBlend(1);
    source.SetMinDistance(0);
    source.SetMaxDistance(5);
    source.SetRolloffMode(AudioRolloffMode::Linear);
    source.SetVolume(0.6f);
    source.Play();
    // The pointer is kept across the frames below, which works because the source holds this one
    // voice throughout.
    const auto* voice = null->Find(1);
    ASSERT_NE(voice, nullptr);
    EXPECT_TRUE(voice->positional);
    // Linear rolloff from 0 to 5 gives 0.5 at distance 2.5, times the volume 0.6 makes 0.3. This
    // holds before any frame has run.
    EXPECT_NEAR(voice->gain, 0.3f, 1e-6);

    struct Step {
        Vector3 source, listener;
        float gain;
    };
    // Only the distance between the two positions counts: (3, 0, 4) is exactly 5 away, and 30
    // against 28 leaves 2, so 0.6 * (1 - 2 / 5) = 0.36.
    const Step steps[] = {
        {{0, 0, 0}, {0, 0, 0}, 0.6f},    // at the listener
        {{3, 0, 4}, {0, 0, 0}, 0.0f},    // exactly maxDistance
        {{30, 0, 0}, {0, 0, 0}, 0.0f},   // far beyond
        {{30, 0, 0}, {28, 0, 0}, 0.36f}, // the listener walked up to it
    };
    for (const Step& step : steps) {
        source.GetTransform().SetPosition(step.source);
        listener->GetTransform().SetPosition(step.listener);
        Frames(1);
        EXPECT_NEAR(voice->gain, step.gain, 1e-5);
        EXPECT_EQ(voice->position, step.source);
    }
    EXPECT_EQ(null->ListenerPosition(), Vector3(28, 0, 0));

    source.SetMute(true);
    EXPECT_EQ(voice->gain, 0.0f) << "muting applies at once";
    EXPECT_TRUE(source.IsPlaying()) << "a muted source plays on";
}

TEST_F(AudioSourceOnNullDevice, FlatSourcesIgnoreDistanceAndListenerVolumeScalesEverything) {
    AudioSource& source = MakeSource("Ui", {100, 0, 0});
    source.SetClip(test::ToneClip("click", 1));
    source.SetVolume(0.7f);
    // The source stands 100 away with a maximum distance of 1, so any rolloff would silence it.
    // The full 0.7 shows that a source without spatial blend skips the curve.
    source.SetMaxDistance(1);
    source.Play();
    Frames(1);
    EXPECT_FLOAT_EQ(null->Find(1)->gain, 0.7f);
    EXPECT_FALSE(null->Find(1)->positional);

    AudioListener::SetVolume(0);
    EXPECT_EQ(null->ListenerGain(), 0.0f) << "applied at once";
    AudioListener::SetVolume(1);
    EXPECT_EQ(null->ListenerGain(), 1.0f);

    // Volumes outside [0, 1], infinities and NaN all land inside it.
    const float NAN_VOLUME = std::numeric_limits<float>::quiet_NaN();
    const float INF = std::numeric_limits<float>::infinity();
    // NaN needs a case of its own, since every ordered comparison with it is false and a plain
    // clamp would let it through.
    for (const auto& [given, expected] : std::vector<std::pair<float, float>>{
             {-0.5f, 0.0f}, {1.5f, 1.0f}, {INF, 1.0f}, {-INF, 0.0f}, {NAN_VOLUME, 0.0f}}) {
        source.SetVolume(given);
        EXPECT_EQ(source.Volume(), expected) << given;
        // The listener volume from the previous round is still set: at 1.5 the voice reads 1 while
        // the listener is at 0, so the two gains are kept apart.
        EXPECT_EQ(null->Find(1)->gain, expected) << given;
        AudioListener::SetVolume(given);
        EXPECT_EQ(AudioListener::Volume(), expected) << given;
    }
}

TEST_F(AudioSourceOnNullDevice, DeactivatingTheObjectSilencesItAndPlayOnAwakeStartsIt) {
    AudioSource& music = MakeSource("BgAudio");
    music.SetClip(test::ToneClip("loop", 1));
    music.SetLoop(true);
    // The component was added before it had a clip, so switching the object off and on gives it a
    // new enable with something to play.
    music.GetGameObject().SetActive(false);
    music.GetGameObject().SetActive(true); // play on awake, on enable
    EXPECT_TRUE(music.IsPlaying());

    music.GetGameObject().SetActive(false);
    EXPECT_FALSE(music.IsPlaying());
    EXPECT_EQ(null->VoiceCount(), 0);

    // Cleared so that the warning found below can only come from this Play.
    log.Clear();
    music.Play();
    EXPECT_FALSE(music.IsPlaying());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "cannot play while disabled"));
}

TEST_F(AudioSourceOnNullDevice, SourcesOutliveTheSystemAndDestroyedSourcesFreeTheirVoices) {
    AudioSource& a = MakeSource("A");
    a.SetClip(test::ToneClip("a", 1));
    a.Play();
    AudioSource& b = MakeSource("B");
    b.SetClip(test::ToneClip("b", 1));
    b.Play();
    DestroyImmediate(&b.GetGameObject());
    // Only the voice of the surviving source is left.
    EXPECT_EQ(null->VoiceCount(), 1);

    // Destroys the device as well, so null must not be used from here on.
    audio.reset();
    EXPECT_FALSE(a.IsPlaying());
    log.Clear();
    a.Play(); // nothing to play on; no crash
    EXPECT_FALSE(a.IsPlaying());

    // A new system gives the same source fresh voices.
    auto device = std::make_unique<NullAudioDevice>();
    // The new device needs its own pointer, and its count starts afresh: one play here, whatever
    // the first device saw.
    NullAudioDevice* second = device.get();
    AudioSystem again(std::move(device), &runtime);
    a.Play();
    EXPECT_TRUE(a.IsPlaying());
    EXPECT_EQ(second->PlayCount("a"), 1);
}

} // namespace
} // namespace engine
