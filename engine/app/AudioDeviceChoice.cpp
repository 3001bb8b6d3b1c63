/*
 * Tries OpenAL unless the settings or the environment ask for silence, and ends in a null device
 * on failure, so callers need no null check.
 */
#include "engine/app/AudioDeviceChoice.h"

#include <cstdlib>
#include <cstring>

#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/openal/OpenAlAudioDevice.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

bool NullRequestedByEnvironment() {
    const char* value = std::getenv(NULL_AUDIO_ENV);
    return value != nullptr && std::strcmp(value, "1") == 0;
}

} // namespace

std::unique_ptr<IAudioDevice> OpenAudioDevice(const AudioSettings& settings) {
    if (settings.nullDevice || NullRequestedByEnvironment()) {
        Log::Info("Audio: using the null audio device");
        return std::make_unique<NullAudioDevice>();
    }
    // Open gives its reason for failing here; the warning below passes it on, since the caller
    // only sees a working device.
    std::string why;
    if (auto device = OpenAlAudioDevice::Open(settings.deviceName, &why)) {
        return device;
    }
    Log::Warning("Audio: sound is off: " + why + "; sounds play silently on the null audio device");
    return std::make_unique<NullAudioDevice>();
}

} // namespace engine
