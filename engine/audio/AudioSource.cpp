/*
 * Plays clips for a game object through voices of the current AudioSystem's device. Play uses one
 * main voice, created on demand, while PlayOneShot gives each sound a voice of its own, up to a
 * limit. Setters that affect loudness store their value and call Refresh, which renews gain and
 * placement of the voices held. m_SystemSerial records which AudioSystem the voice ids belong to;
 * once another is current, the ids are forgotten instead of used. ReclaimFinished destroys voices
 * that have stopped, and disabling or destroying the source releases the rest.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

UPRIGHT_COMPONENT(AudioSource);

void AudioSource::DescribeFields(ComponentFields<AudioSource>& fields) {
    fields.Property("clip", &AudioSource::SetClip, &AudioSource::Clip)
        .Property("volume", &AudioSource::SetVolume, &AudioSource::Volume)
        .Property("mute", &AudioSource::SetMute, &AudioSource::Mute)
        .Property("loop", &AudioSource::SetLoop, &AudioSource::Loop)
        .Property("playOnAwake", &AudioSource::SetPlayOnAwake, &AudioSource::PlayOnAwake)
        .Property("spatialBlend", &AudioSource::SetSpatialBlend, &AudioSource::SpatialBlend)
        .Property("minDistance", &AudioSource::SetMinDistance, &AudioSource::MinDistance)
        .Property("maxDistance", &AudioSource::SetMaxDistance, &AudioSource::MaxDistance)
        .Enum("rolloffMode", &AudioSource::m_Rolloff,
              {{"Logarithmic", AudioRolloffMode::Logarithmic}, {"Linear", AudioRolloffMode::Linear}});
}

AudioSource::AudioSource() {
    SetWantsFrameHooks(false);
}

AudioSource::~AudioSource() {
    ReleaseVoices();
}

// Gives the current system only if this source's voice ids are valid there. Serial 0 means the
// source is not bound yet, so whichever system is current will do; a differing serial means the
// ids came from a system since replaced.
AudioSystem* AudioSource::System() const {
    AudioSystem* system = AudioSystem::Current();
    if (system == nullptr || (m_SystemSerial != 0 && system->Serial() != m_SystemSerial)) {
        return nullptr;
    }
    return system;
}

// Creates the main voice on first need, and again after ReclaimFinished has destroyed it. The
// source is bound and tracked only when creation succeeds; on failure it returns 0 and the next
// Play tries again.
VoiceId AudioSource::EnsureVoice(AudioSystem& system) {
    if (m_Voice == 0) {
        m_Voice = system.Device().CreateVoice();
        if (m_Voice != 0) {
            m_SystemSerial = system.Serial();
            system.Track(*this);
        }
    }
    return m_Voice;
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == m_Clip) {
        return;
    }
    m_Clip = std::move(clip);
    if (AudioSystem* system = System(); system != nullptr && m_Voice != 0) {
        system->Device().SetClip(m_Voice, m_Clip);
    }
    m_Paused = false;
}

std::string AudioSource::ClipName() const {
    return m_Clip ? m_Clip->Name() : std::string();
}

void AudioSource::Play() {
    if (!m_Clip) {
        return;
    }
    if (!IsActiveAndEnabled()) {
        Log::Warning("AudioSource on " + GetGameObject().Name() + ": cannot play while disabled or inactive");
        return;
    }
    AudioSystem* system = AudioSystem::Current();
    if (system == nullptr) {
        AudioSystem::WarnMissing();
        return;
    }
    // Ids from a replaced system mean nothing to this one. If they were kept, EnsureVoice would
    // find a non-zero m_Voice and create no new voice.
    if (m_SystemSerial != 0 && system->Serial() != m_SystemSerial) {
        ForgetVoices();
    }
    const VoiceId voice = EnsureVoice(*system);
    if (voice == 0) {
        return;
    }
    IAudioDevice& device = system->Device();
    device.SetClip(voice, m_Clip);
    device.SetLooping(voice, m_Loop);
    m_Paused = false;
    // Gain and placement are set before the voice starts, so it does not begin with outdated
    // values.
    Refresh();
    device.Play(voice);
}

void AudioSource::Stop() {
    m_Paused = false;
    AudioSystem* system = System();
    if (system == nullptr) {
        return;
    }
    if (m_Voice != 0) {
        system->Device().Stop(m_Voice);
    }
    // One-shots stay in the list after stopping; ReclaimFinished or ReleaseVoices destroys their
    // voices later.
    for (const OneShot& shot : m_OneShots) {
        system->Device().Stop(shot.voice);
    }
}

void AudioSource::Pause() {
    AudioSystem* system = System();
    if (system == nullptr) {
        return;
    }
    const bool oneShotPlaying = std::any_of(m_OneShots.begin(), m_OneShots.end(), [&](const OneShot& shot) {
        return system->Device().State(shot.voice) == VoiceState::Playing;
    });
    // With nothing playing, m_Paused is left alone: pausing an idle source gives a later UnPause
    // nothing to do, and a second Pause in a row keeps the flag of the first.
    if (!IsPlaying() && !oneShotPlaying) {
        return;
    }
    m_Paused = true;
    system->Device().Pause(m_Voice);
    for (const OneShot& shot : m_OneShots) {
        system->Device().Pause(shot.voice);
    }
}

void AudioSource::UnPause() {
    AudioSystem* system = System();
    if (system == nullptr || !m_Paused) {
        return;
    }
    m_Paused = false;
    // The source or the listener may have moved during the pause, so placement and gain are
    // renewed before the sound goes on.
    Refresh();
    if (m_Voice != 0) {
        system->Device().Resume(m_Voice);
    }
    for (const OneShot& shot : m_OneShots) {
        system->Device().Resume(shot.voice);
    }
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    AudioSystem* system = AudioSystem::Current();
    if (!clip) {
        return;
    }
    if (!IsActiveAndEnabled()) {
        Log::Warning("AudioSource on " + GetGameObject().Name() + ": cannot play while disabled or inactive");
        return;
    }
    if (system == nullptr) {
        AudioSystem::WarnMissing();
        return;
    }
    if (m_SystemSerial != 0 && system->Serial() != m_SystemSerial) {
        ForgetVoices();
    }
    IAudioDevice& device = system->Device();
    // A flood from one source must neither grow without end nor take every hardware voice.
    if (static_cast<int>(m_OneShots.size()) >= MAX_ONE_SHOTS) {
        // New one-shots are appended, so the front is the oldest; it is cut off to make room.
        device.DestroyVoice(m_OneShots.front().voice);
        m_OneShots.erase(m_OneShots.begin());
    }
    const VoiceId voice = device.CreateVoice();
    if (voice == 0) {
        return;
    }
    m_SystemSerial = system->Serial();
    system->Track(*this);
    device.SetClip(voice, std::move(clip));
    device.SetLooping(voice, false);
    // The scale has no upper limit, and one that is not finite counts as silence. A scale of 2 on
    // a source gain of 0.25 asks the device for 0.5.
    m_OneShots.push_back({voice, std::isfinite(volumeScale) ? std::max(volumeScale, 0.0f) : 0.0f});
    Refresh();
    device.Play(voice);
}

bool AudioSource::IsPlaying() const {
    AudioSystem* system = System();
    return system != nullptr && m_Voice != 0 && system->Device().State(m_Voice) == VoiceState::Playing;
}

void AudioSource::SetLoop(bool loop) {
    m_Loop = loop;
    if (AudioSystem* system = System(); system != nullptr && m_Voice != 0) {
        system->Device().SetLooping(m_Voice, loop);
    }
}

// Positive infinity becomes 1, negative infinity 0.
void AudioSource::SetVolume(float volume) {
    // clamp passes NaN through, and a NaN gain is refused by OpenAL: treat it as silence.
    m_Volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : (volume > 0 ? 1.0f : 0.0f);
    Refresh();
}

void AudioSource::SetMute(bool mute) {
    m_Mute = mute;
    Refresh();
}

void AudioSource::SetSpatialBlend(float blend) {
    m_SpatialBlend = std::clamp(blend, 0.0f, 1.0f);
    Refresh();
}

void AudioSource::SetMinDistance(float distance) {
    m_MinDistance = std::max(distance, 0.0f);
    Refresh();
}

void AudioSource::SetMaxDistance(float distance) {
    m_MaxDistance = std::max(distance, 0.0f);
    Refresh();
}

void AudioSource::SetRolloffMode(AudioRolloffMode mode) {
    m_Rolloff = mode;
    Refresh();
}

float AudioSource::GainAt(const Vector3& listenerPosition) const {
    if (m_Mute) {
        return 0.0f;
    }
    float attenuation = 1.0f;
    if (m_SpatialBlend > 0) {
        const float distance = glm::length(GetTransform().Position() - listenerPosition);
        const float fade = RolloffGain(m_Rolloff, distance, m_MinDistance, m_MaxDistance);
        attenuation = 1.0f + (fade - 1.0f) * m_SpatialBlend;
    }
    return m_Volume * attenuation;
}

void AudioSource::Refresh() const {
    // Without a voice the setters only store their values; Play and PlayOneShot refresh before
    // they start a sound.
    if (AudioSystem* system = System(); system != nullptr && (m_Voice != 0 || !m_OneShots.empty())) {
        Refresh(*system, system->SyncListener());
    }
}

void AudioSource::Refresh(AudioSystem& system, const Vector3& listenerPosition) const {
    IAudioDevice& device = system.Device();
    const float gain = GainAt(listenerPosition);
    // Every blend above 0 makes the voices positional; how strong the blend is shows only in the
    // gain. Flat sound is placed at the origin.
    const bool positional = m_SpatialBlend > 0;
    const Vector3 position = positional ? GetTransform().Position() : Vector3(0, 0, 0);
    if (m_Voice != 0) {
        device.SetGain(m_Voice, gain);
        device.SetPlacement(m_Voice, positional, position);
    }
    for (const OneShot& shot : m_OneShots) {
        device.SetGain(shot.voice, gain * shot.volumeScale);
        device.SetPlacement(shot.voice, positional, position);
    }
}

// Destroys the voices whose sound has ended and returns whether any are left. Paused voices are
// kept, as only the Stopped state counts as ended.
bool AudioSource::ReclaimFinished() {
    AudioSystem* system = System();
    if (system == nullptr) {
        return false;
    }
    IAudioDevice& device = system->Device();
    std::erase_if(m_OneShots, [&](const OneShot& shot) {
        if (device.State(shot.voice) != VoiceState::Stopped) {
            return false;
        }
        device.DestroyVoice(shot.voice);
        return true;
    });
    if (m_Voice != 0 && device.State(m_Voice) == VoiceState::Stopped) {
        device.DestroyVoice(m_Voice);
        m_Voice = 0;
    }
    return m_Voice != 0 || !m_OneShots.empty();
}

void AudioSource::ReleaseVoices() {
    // Voices are destroyed only on the system that made them. If it is gone or replaced, System
    // gives nullptr and the ids are merely forgotten.
    if (AudioSystem* system = System()) {
        if (m_Voice != 0) {
            system->Device().DestroyVoice(m_Voice);
        }
        for (const OneShot& shot : m_OneShots) {
            system->Device().DestroyVoice(shot.voice);
        }
    }
    ForgetVoices();
}

void AudioSource::ForgetVoices() {
    m_Voice = 0;
    m_OneShots.clear();
    m_Paused = false;
    // Serial 0 lets System accept whichever system is current next.
    m_SystemSerial = 0;
}

// playOnAwake takes effect at each enabling, not just the first. OnDisable has released the voices
// by then, so the clip starts on a new one instead of going on where it was.
void AudioSource::OnEnable() {
    if (m_PlayOnAwake && m_Clip) {
        Play();
    }
}

void AudioSource::OnDisable() {
    ReleaseVoices();
}

} // namespace engine
