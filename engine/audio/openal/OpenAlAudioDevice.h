#pragma once
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/audio/IAudioDevice.h"

typedef struct ALCdevice_struct ALCdevice;
typedef struct ALCcontext_struct ALCcontext;

namespace engine {

// The OpenAL Soft backend. Each voice is one OpenAL source; each clip is uploaded once into an OpenAL
// buffer and shared by every voice that plays it. Distance attenuation is switched off (AL_NONE) because
// AudioSystem computes the exact roll-off itself; OpenAL still pans positional voices around the listener.
class OpenAlAudioDevice : public IAudioDevice {
public:
    // Opens the default output device (or the one named) and makes its context current. Returns nullptr
    // when no device opens, with why in *why when given (else logged). The sound libraries' own
    // complaints (ALSA's "cannot find card" on a machine without sound) stay off the console.
    static std::unique_ptr<OpenAlAudioDevice> Open(const std::string& deviceName = {},
                                                   std::string* why = nullptr);
    ~OpenAlAudioDevice() override;
    OpenAlAudioDevice(const OpenAlAudioDevice&) = delete;
    OpenAlAudioDevice& operator=(const OpenAlAudioDevice&) = delete;

    // The name OpenAL reports for the opened device.
    const std::string& DeviceName() const { return m_DeviceName; }

    std::string_view BackendName() const override { return "OpenAL"; }
    VoiceId CreateVoice() override;
    void DestroyVoice(VoiceId voice) override;
    void SetClip(VoiceId voice, std::shared_ptr<const AudioClip> clip) override;
    void SetLooping(VoiceId voice, bool loop) override;
    void SetGain(VoiceId voice, float gain) override;
    void SetPlacement(VoiceId voice, bool positional, const Vector3& worldPosition) override;
    void Play(VoiceId voice) override;
    void Stop(VoiceId voice) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    VoiceState State(VoiceId voice) const override;
    void SetListener(const Vector3& position, const Vector3& forward, const Vector3& up) override;
    void SetListenerGain(float gain) override;
    // Frees the buffers of clips nobody holds any more.
    void Update(double seconds) override;

private:
    struct Voice {
        unsigned source = 0;
        std::shared_ptr<const AudioClip> clip;
    };
    struct Buffer {
        std::weak_ptr<const AudioClip> clip;
        unsigned buffer = 0;
    };

    OpenAlAudioDevice(ALCdevice* device, ALCcontext* context);
    Voice* Get(VoiceId voice);
    unsigned BufferOf(const std::shared_ptr<const AudioClip>& clip);
    void CheckError(const char* what) const;

    ALCdevice* m_Device;
    ALCcontext* m_Context;
    std::string m_DeviceName;
    std::unordered_map<VoiceId, Voice> m_Voices;
    std::unordered_map<const AudioClip*, Buffer> m_Buffers;
    VoiceId m_NextId = 1;
};

} // namespace engine
