#pragma once
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

class AudioClip;

// A playing voice of an audio device, by id; 0 is no voice.
using VoiceId = std::uint32_t;

enum class VoiceState { Stopped, Playing, Paused };

// The audio server: voices addressed by id, each playing one clip at a gain and a place. Scene code
// (AudioSource, AudioListener, AudioSystem) talks only to this; OpenAL and the null device sit behind it.
// Distance attenuation is not the device's business: callers hand it the final gain of each voice.
class IAudioDevice {
public:
    virtual ~IAudioDevice() = default;

    // A short name of the backend ("OpenAL", "Null").
    virtual std::string_view BackendName() const = 0;

    // Makes a stopped voice without a clip; 0 (logged) when the device has no voice left.
    virtual VoiceId CreateVoice() = 0;
    // Stops the voice and frees it; unknown ids are ignored.
    virtual void DestroyVoice(VoiceId voice) = 0;
    // Gives the voice its clip (stopping it); nullptr leaves it without one.
    virtual void SetClip(VoiceId voice, std::shared_ptr<const AudioClip> clip) = 0;
    virtual void SetLooping(VoiceId voice, bool loop) = 0;
    // Final linear gain, volume and attenuation included.
    virtual void SetGain(VoiceId voice, float gain) = 0;
    // A positional voice sounds from a world point (panned around the listener); a flat one from the head.
    virtual void SetPlacement(VoiceId voice, bool positional, const Vector3& worldPosition) = 0;
    // Plays the clip from its start.
    virtual void Play(VoiceId voice) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void Pause(VoiceId voice) = 0;
    // Continues a paused voice where it stopped; other states are left as they are.
    virtual void Resume(VoiceId voice) = 0;
    virtual VoiceState State(VoiceId voice) const = 0;

    // The listener's place and facing in world axes (X right, Y up, Z forward).
    virtual void SetListener(const Vector3& position, const Vector3& forward, const Vector3& up) = 0;
    // Master gain over every voice.
    virtual void SetListenerGain(float gain) = 0;

    // Called once a frame with the unscaled frame time; devices that play on their own clock ignore it.
    virtual void Update(double /*seconds*/) {}
};

} // namespace engine
