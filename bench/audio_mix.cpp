// Cost of the audio system's per-frame work for 32 positional sources that move every frame: roll-off
// gain, placement and finished-voice checks, on the null device and on OpenAL (its wave-file writer,
// so no sound card is needed).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <unistd.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/openal/OpenAlAudioDevice.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace {

constexpr int SOURCES = 32;

// OpenAL Soft reads its configuration at its first call: point it at the wave writer before that.
struct WaveFolder {
    std::filesystem::path path;
    // The overload with an error code does not throw on a file system error, which matters in a
    // destructor that runs at process exit.
    ~WaveFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};
// A namespace-scope object, so the configuration is written and the variables are set before main
// starts a benchmark. The folder it returns becomes the path removed at exit.
const WaveFolder g_WaveFolder{[] {
    // The process id in the name keeps two benches running at once out of each other's folder.
    const auto folder =
        std::filesystem::temp_directory_path() / ("upright-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // The stream is a temporary: it closes at the end of this statement, so the file is complete
    // before ALSOFT_CONF names it.
    std::ofstream(folder / "alsoft.conf")
        << "[general]\ndrivers = wave\n\n[wave]\nfile = " << (folder / "out.wav").string() << "\n";
    ::setenv("ALSOFT_CONF", (folder / "alsoft.conf").c_str(), 1);
    ::setenv("ALSOFT_DRIVERS", "wave", 1);
    return folder;
}()};

std::shared_ptr<engine::AudioClip> Hum() {
    // One second of mono sound at 22050 Hz. It holds exactly 220 periods of the 220 Hz tone, so
    // the end meets the start without a jump when the clip loops.
    std::vector<std::int16_t> samples(22050);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // The peak of 8000 stays well inside the 16-bit range. Sample 25 lies near a quarter
        // period and comes to 7999 after the cast cuts the fraction.
        samples[i] = static_cast<std::int16_t>(8000 * std::sin(2 * std::numbers::pi * 220 * i / 22050.0));
    }
    return engine::AudioClip::FromSamples("hum", std::move(samples), 1, 22050);
}

void UpdatePositionalSources(benchmark::State& state, std::unique_ptr<engine::IAudioDevice> device) {
    {
        engine::Runtime runtime(std::make_unique<engine::VirtualClock>(0));
        engine::AudioSystem audio(std::move(device), &runtime);
        engine::GameObject::Create("Camera").AddComponent<engine::AudioListener>();
        const auto clip = Hum();
        std::vector<engine::Transform*> movers;
        for (int i = 0; i < SOURCES; ++i) {
            engine::GameObject& object = engine::GameObject::Create("Prop" + std::to_string(i));
            auto& source = object.AddComponent<engine::AudioSource>();
            source.SetClip(clip);
            // A clip of one second would otherwise run out during a long run, leaving fewer voices
            // to update.
            source.SetLoop(true);
            source.SetSpatialBlend(1);
            source.SetMinDistance(0);
            source.SetMaxDistance(20);
            source.SetRolloffMode(engine::AudioRolloffMode::Linear);
            source.Play();
            movers.push_back(&object.GetTransform());
        }
        float t = 0;
        for (auto _ : state) {
            // Motion advances by a fixed 60th of a second per iteration, whatever the real speed,
            // so runs follow the same path.
            t += 1.0f / 60;
            for (int i = 0; i < SOURCES; ++i) {
                // The sources circle the origin at radius 10, half the maximum distance of 20, one
                // radian apart: at t = 0 source 0 is at (10, 0, 0). Moving them is inside the
                // timed loop, so its cost counts too.
                movers[static_cast<std::size_t>(i)]->SetPosition(
                    {std::cos(t + i) * 10, 0, std::sin(t + i) * 10});
            }
            audio.OnLateUpdate();
        }
        // Read before the scene is emptied, while the sources still exist. A count below 32 shows
        // that some were not sounding.
        state.counters["sources"] = audio.SoundingSourceCount();
        // The objects go while the audio system is still alive. At the end of the block audio is
        // destroyed first, then the runtime it was given.
        runtime.GetScene().DestroyAll();
    }
}

void BM_Update32PositionalSources_Null(benchmark::State& state) {
    // Keeps lines below warning level out of the timings and the report.
    engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
    UpdatePositionalSources(state, std::make_unique<engine::NullAudioDevice>());
}
BENCHMARK(BM_Update32PositionalSources_Null);

void BM_Update32PositionalSources_OpenAL(benchmark::State& state) {
    engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
    auto device = engine::OpenAlAudioDevice::Open();
    // Reported as skipped, so a machine where the device cannot open still runs the other
    // benchmarks.
    if (!device) {
        state.SkipWithError("OpenAL could not open its wave-file device");
        return;
    }
    UpdatePositionalSources(state, std::move(device));
}
BENCHMARK(BM_Update32PositionalSources_OpenAL);

} // namespace
