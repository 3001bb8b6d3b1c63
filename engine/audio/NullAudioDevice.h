#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/IAudioDevice.h"

namespace engine {

// A device without output, for headless runs and tests: voices play on the frame clock (Update), end
// after their clip's length unless looping, and every play is counted so tests can see what sounded.
class NullAudioDevice : public IAudioDevice {
public:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        VoiceState state = VoiceState::Stopped;
        bool loop = false;
        float gain = 1;
        bool positional = false;
        Vector3 position{0, 0, 0};
        double time = 0; // seconds into the clip
    };

    std::string_view BackendName() const override { return "Null"; }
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
    void SetListenerGain(float gain) override { m_ListenerGain = gain; }
    // Advances every playing voice; a voice past its clip's end stops, a looping one wraps.
    void Update(double seconds) override;

    // Play calls so far (with a clip), in order, by clip name.
    const std::vector<std::string>& Played() const { return m_Played; }
    int PlayCount() const { return static_cast<int>(m_Played.size()); }
    int PlayCount(std::string_view clipName) const;
    // Voices that exist now, and those of them playing.
    int VoiceCount() const { return static_cast<int>(m_Voices.size()); }
    int PlayingCount() const;
    // The voice's state for inspection; nullptr for an unknown id.
    const Voice* Find(VoiceId voice) const;
    float ListenerGain() const { return m_ListenerGain; }
    const Vector3& ListenerPosition() const { return m_ListenerPosition; }

private:
    Voice* Get(VoiceId voice);

    std::unordered_map<VoiceId, Voice> m_Voices;
    VoiceId m_NextId = 1;
    std::vector<std::string> m_Played;
    float m_ListenerGain = 1;
    Vector3 m_ListenerPosition{0, 0, 0};
};

} // namespace engine
