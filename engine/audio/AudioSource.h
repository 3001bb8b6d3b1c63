#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioRolloffMode.h"
#include "engine/audio/IAudioDevice.h"
#include "engine/core/Component.h"

namespace engine {

class AudioClip;
template <typename C> class ComponentFields;
class AudioSystem;

// Plays clips from its scene object. Flat (spatialBlend 0) sounds the same wherever the object is;
// positional (spatialBlend 1) sounds from the object and fades with its distance to the AudioListener
// between minDistance and maxDistance. Voices come from the current AudioSystem when it plays, and go back
// to it when they end; without an AudioSystem nothing sounds and IsPlaying stays false.
class AudioSource : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    std::string_view TypeName() const override { return "AudioSource"; }
    // Template fields: "clip" (resource path), "volume", "mute", "loop", "playOnAwake", "spatialBlend",
    // "minDistance", "maxDistance", "rolloffMode" ("Logarithmic" or "Linear").
    static void DescribeFields(ComponentFields<AudioSource>& fields);

    // The clip that Play plays; setting another one stops the current sound.
    const std::shared_ptr<AudioClip>& Clip() const { return m_Clip; }
    void SetClip(std::shared_ptr<AudioClip> clip);
    // The clip's name, or the empty text when there is none.
    std::string ClipName() const;

    // Plays the clip from its start (restarting it when it plays already).
    void Play();
    // Stops the clip and every one-shot of this source.
    void Stop();
    // Holds the clip and one-shots where they are; UnPause goes on from there.
    void Pause();
    void UnPause();
    void Resume() { UnPause(); }
    // Plays a clip once over whatever plays, at volume × volumeScale, without changing Clip.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);
    // One-shots one source keeps at once; a further one replaces the oldest.
    static constexpr int MAX_ONE_SHOTS = 16;
    // True while the clip plays (not when paused, stopped or finished).
    bool IsPlaying() const;
    bool IsPaused() const { return m_Paused; }

    bool Loop() const { return m_Loop; }
    void SetLoop(bool loop);
    // In [0, 1].
    float Volume() const { return m_Volume; }
    void SetVolume(float volume);
    // A muted source plays on, silently.
    bool Mute() const { return m_Mute; }
    void SetMute(bool mute);
    // Plays the clip when the source is enabled (as a template's background music does).
    bool PlayOnAwake() const { return m_PlayOnAwake; }
    void SetPlayOnAwake(bool play) { m_PlayOnAwake = play; }

    // 0 flat, 1 fully positional; between them the distance fade is blended in.
    float SpatialBlend() const { return m_SpatialBlend; }
    void SetSpatialBlend(float blend);
    float MinDistance() const { return m_MinDistance; }
    void SetMinDistance(float distance);
    float MaxDistance() const { return m_MaxDistance; }
    void SetMaxDistance(float distance);
    AudioRolloffMode RolloffMode() const { return m_Rolloff; }
    void SetRolloffMode(AudioRolloffMode mode);

    // The gain the device gets for this source heard from listenerPosition: volume, mute and roll-off.
    float GainAt(const Vector3& listenerPosition) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;
    struct OneShot {
        VoiceId voice;
        float volumeScale;
    };

    // The current system, or nullptr when there is none or it is not the one our voices came from.
    AudioSystem* System() const;
    // The main voice, made on first need; 0 when no voice can be had.
    VoiceId EnsureVoice(AudioSystem& system);
    // Pushes gain and placement of every voice to the device.
    void Refresh() const;
    void Refresh(AudioSystem& system, const Vector3& listenerPosition) const;
    void ReleaseVoices();
    // Called by the system: frees voices that finished. Returns false once the source holds none.
    bool ReclaimFinished();
    // Called by a dying system: its voices are gone.
    void ForgetVoices();

    std::shared_ptr<AudioClip> m_Clip;
    float m_Volume = 1;
    bool m_Mute = false;
    bool m_Loop = false;
    bool m_PlayOnAwake = true;
    bool m_Paused = false;
    float m_SpatialBlend = 0;
    float m_MinDistance = 1;
    float m_MaxDistance = 500;
    AudioRolloffMode m_Rolloff = AudioRolloffMode::Logarithmic;
    VoiceId m_Voice = 0;
    std::vector<OneShot> m_OneShots;
    std::uint64_t m_SystemSerial = 0;
};

} // namespace engine
