/*
 * Simulates playback without sound by keeping each voice as a small state machine with its own
 * clock. Calls change a voice's state at once, but time advances only in Update, so no clip runs
 * out between updates. Calls with an unknown id change nothing. A playing voice has a clip,
 * because Play refuses a voice without one and SetClip stops the voice.
 */
#include "engine/audio/NullAudioDevice.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace engine {

VoiceId NullAudioDevice::CreateVoice() {
    const VoiceId id = m_NextId++;
    m_Voices.emplace(id, Voice{});
    return id;
}

void NullAudioDevice::DestroyVoice(VoiceId voice) {
    m_Voices.erase(voice);
}

NullAudioDevice::Voice* NullAudioDevice::Get(VoiceId voice) {
    const auto found = m_Voices.find(voice);
    return found == m_Voices.end() ? nullptr : &found->second;
}

const NullAudioDevice::Voice* NullAudioDevice::Find(VoiceId voice) const {
    const auto found = m_Voices.find(voice);
    return found == m_Voices.end() ? nullptr : &found->second;
}

void NullAudioDevice::SetClip(VoiceId voice, std::shared_ptr<const AudioClip> clip) {
    if (Voice* v = Get(voice)) {
        v->clip = std::move(clip);
        // Needed above all when clip is null: Update reads a playing voice's clip without checking
        // it.
        v->state = VoiceState::Stopped;
        v->time = 0;
    }
}

void NullAudioDevice::SetLooping(VoiceId voice, bool loop) {
    if (Voice* v = Get(voice)) {
        v->loop = loop;
    }
}

void NullAudioDevice::SetGain(VoiceId voice, float gain) {
    if (Voice* v = Get(voice)) {
        v->gain = gain;
    }
}

void NullAudioDevice::SetPlacement(VoiceId voice, bool positional, const Vector3& worldPosition) {
    if (Voice* v = Get(voice)) {
        v->positional = positional;
        v->position = worldPosition;
    }
}

void NullAudioDevice::Play(VoiceId voice) {
    Voice* v = Get(voice);
    if (v == nullptr || v->clip == nullptr) {
        return;
    }
    // Starts over even when the voice is paused or already playing, and records the name again;
    // Resume does neither.
    v->state = VoiceState::Playing;
    v->time = 0;
    m_Played.push_back(v->clip->Name());
}

void NullAudioDevice::Stop(VoiceId voice) {
    if (Voice* v = Get(voice)) {
        v->state = VoiceState::Stopped;
        v->time = 0;
    }
}

void NullAudioDevice::Pause(VoiceId voice) {
    if (Voice* v = Get(voice); v != nullptr && v->state == VoiceState::Playing) {
        // The time is left alone, so Resume goes on from the same point.
        v->state = VoiceState::Paused;
    }
}

void NullAudioDevice::Resume(VoiceId voice) {
    if (Voice* v = Get(voice); v != nullptr && v->state == VoiceState::Paused) {
        v->state = VoiceState::Playing;
    }
}

VoiceState NullAudioDevice::State(VoiceId voice) const {
    const Voice* v = Find(voice);
    // A destroyed voice reads the same as one that finished.
    return v == nullptr ? VoiceState::Stopped : v->state;
}

void NullAudioDevice::SetListener(const Vector3& position, const Vector3&, const Vector3&) {
    m_ListenerPosition = position;
}

void NullAudioDevice::Update(double seconds) {
    for (auto& [id, v] : m_Voices) {
        if (v.state != VoiceState::Playing) {
            continue;
        }
        const double length = v.clip->Length();
        v.time += seconds;
        if (v.time < length) {
            continue;
        }
        // The remainder keeps the overshoot: a looping 2 s clip at 1.9 s, advanced by 0.25 s,
        // reaches 2.15 s and goes on at 0.15 s. The length test keeps fmod from a zero divisor, so
        // an empty looping clip stops.
        if (v.loop && length > 0) {
            v.time = std::fmod(v.time, length);
        } else {
            v.state = VoiceState::Stopped;
            v.time = 0;
        }
    }
}

int NullAudioDevice::PlayCount(std::string_view clipName) const {
    // Counts starts by name, so restarts add up and clips sharing a name are counted together.
    return static_cast<int>(std::count(m_Played.begin(), m_Played.end(), clipName));
}

int NullAudioDevice::PlayingCount() const {
    return static_cast<int>(std::count_if(m_Voices.begin(), m_Voices.end(), [](const auto& entry) {
        return entry.second.state == VoiceState::Playing;
    }));
}

} // namespace engine
