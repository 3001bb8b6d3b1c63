// Real OpenAL output without a sound card: OpenAL Soft's "wave" backend writes the mixed output to a WAV
// file while the device runs and completes it when the device closes. We read that file back with
// libsndfile and measure how loud each channel was.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/openal/OpenAlAudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/engine/audio/ToneClip.h"
#include "tests/support/RuntimeFixture.h"

namespace engine {
namespace {

// OpenAL Soft reads its configuration once per process, at its first call, so the wave writer is set up
// before any test runs. Each device opened afterwards rewrites the same file from its start.
class WaveOutputEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() / ("upright-wave-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        output = folder / "output.wav";
        const auto config = folder / "alsoft.conf";
        // 16-bit stereo without dither: the form the engine's own clip decoder reads back at its level, with
        // silence exact.
        std::ofstream(config) << "[general]\n"
                              << "drivers = wave\nsample-type = int16\nchannels = stereo\ndither = false\n\n"
                              << "[wave]\nfile = " << output.string() << "\n";
        ::setenv("ALSOFT_CONF", config.c_str(), 1);
        ::setenv("ALSOFT_DRIVERS", "wave", 1);
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    static inline std::filesystem::path folder;
    static inline std::filesystem::path output;
};

[[maybe_unused]] auto* const g_WaveEnvironment =
    ::testing::AddGlobalTestEnvironment(new WaveOutputEnvironment);

struct Loudness {
    std::int64_t frames = 0;
    int rate = 0;
    // The loudest 20 ms window of each output channel, as RMS in full scale.
    double left = 0;
    double right = 0;
};

// Read back through the engine's own decoder, so this test stays on our types.
Loudness Measure(const std::filesystem::path& file) {
    Loudness result;
    const std::shared_ptr<AudioClip> clip = AudioClip::FromFile(file);
    if (clip == nullptr) {
        ADD_FAILURE() << "cannot read the wave output " << file;
        return result;
    }
    const std::vector<std::int16_t>& samples = clip->Samples();
    const int channels = clip->Channels();
    result.frames = clip->Frames();
    result.rate = clip->SampleRate();
    const std::int64_t window = std::max(1, result.rate / 50);
    for (std::int64_t start = 0; start + window <= result.frames; start += window / 2) {
        double sums[2] = {0, 0};
        for (std::int64_t i = start; i < start + window; ++i) {
            for (int c = 0; c < channels; ++c) {
                const double s = samples[static_cast<std::size_t>(i * channels + c)] / 32768.0;
                sums[c] += s * s;
            }
        }
        result.left = std::max(result.left, std::sqrt(sums[0] / static_cast<double>(window)));
        result.right = std::max(result.right,
                                std::sqrt((channels > 1 ? sums[1] : sums[0]) / static_cast<double>(window)));
    }
    return result;
}

struct WaveCase {
    const char* name;
    float spatialBlend;
    Vector3 position;
    bool mute;
    // The listener's turn about Y in degrees, and the global listener volume.
    float listenerYaw;
    float listenerVolume;
    // Expected: silent, or louder on which side (0 either, -1 left, +1 right).
    bool silent;
    int side;
};

class OpenAlWaveOutput : public test::RuntimeFixture, public ::testing::WithParamInterface<WaveCase> {};

TEST_P(OpenAlWaveOutput, WritesWhatTheSourcesPlay) {
    const WaveCase c = GetParam();
    {
        std::unique_ptr<OpenAlAudioDevice> device = OpenAlAudioDevice::Open();
        ASSERT_NE(device, nullptr) << "OpenAL Soft could not open its wave-file device (ALSOFT_CONF="
                                   << std::getenv("ALSOFT_CONF")
                                   << "); the OpenAL backend cannot be tested. Is libopenal1 with the wave "
                                      "backend installed?";
        AudioSystem audio(std::move(device), &runtime);
        GameObject& camera = GameObject::Create("Camera");
        camera.AddComponent<AudioListener>();
        camera.GetTransform().SetEulerAngles({0, c.listenerYaw, 0});
        AudioListener::SetVolume(c.listenerVolume);

        GameObject& speaker = GameObject::Create("Speaker");
        speaker.GetTransform().SetPosition(c.position);
        AudioSource& source = speaker.AddComponent<AudioSource>();
        source.SetClip(test::ToneClip("tone", 0.25, 0.5));
        source.SetSpatialBlend(c.spatialBlend);
        source.SetRolloffMode(AudioRolloffMode::Linear);
        source.SetMinDistance(0);
        source.SetMaxDistance(5);
        source.SetMute(c.mute);
        source.Play();
        ASSERT_TRUE(source.IsPlaying());

        // The wave writer mixes in real time: wait (briefly, polling) for the clip to play out.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (source.IsPlaying() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            Frames(1);
        }
        ASSERT_FALSE(source.IsPlaying()) << "the 0.25 s clip never finished";
        runtime.GetScene().DestroyAll();
        AudioListener::SetVolume(1);
    } // the device closes here and completes the file

    const Loudness loudness = Measure(WaveOutputEnvironment::output);
    ASSERT_GT(loudness.rate, 0);
    EXPECT_GE(loudness.frames, loudness.rate / 5) << "the device wrote less than the clip's length";
    if (c.silent) {
        EXPECT_LT(std::max(loudness.left, loudness.right), 1e-5);
    } else {
        EXPECT_GT(std::max(loudness.left, loudness.right), 0.05);
    }
    if (c.side > 0) {
        EXPECT_GT(loudness.right, 2 * loudness.left);
    } else if (c.side < 0) {
        EXPECT_GT(loudness.left, 2 * loudness.right);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OpenAlWaveOutput,
    ::testing::Values(WaveCase{"Flat", 0, {40, 0, 0}, false, 0, 1, false, 0},
                      WaveCase{"PositionalNearOnTheRight", 1, {1, 0, 0}, false, 0, 1, false, +1},
                      WaveCase{"PositionalNearOnTheLeft", 1, {-1, 0, 0}, false, 0, 1, false, -1},
                      // Turned around, the listener hears the same source on its other side.
                      WaveCase{"PositionalBehindATurnedListener", 1, {1, 0, 0}, false, 180, 1, false, -1},
                      WaveCase{"PositionalBeyondMaxDistance", 1, {0, 0, 6}, false, 0, 1, true, 0},
                      WaveCase{"Muted", 0, {0, 0, 0}, true, 0, 1, true, 0},
                      WaveCase{"ListenerVolumeZero", 0, {0, 0, 0}, false, 0, 0, true, 0}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace engine
