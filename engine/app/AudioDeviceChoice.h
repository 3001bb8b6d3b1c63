#pragma once
#include <memory>
#include <string>

#include "engine/audio/IAudioDevice.h"

namespace engine {

// How the program's audio device is chosen; the choice is made here, where the program is put together,
// so the audio module never names a backend.
struct AudioSettings {
    // Use the null device even when a real one would open (headless runs, tests).
    bool nullDevice = false;
    // The OpenAL device to open; empty for the default output.
    std::string deviceName;
};

// Setting this environment variable to 1 selects the null device.
inline constexpr const char* NULL_AUDIO_ENV = "UPRIGHT_NULL_AUDIO";

// The null device when the settings or UPRIGHT_NULL_AUDIO=1 ask for it; otherwise OpenAL, falling back to
// the null device (with a warning) when no output device opens.
std::unique_ptr<IAudioDevice> OpenAudioDevice(const AudioSettings& settings = {});

} // namespace engine
