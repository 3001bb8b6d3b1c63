#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/audio/AudioSystem.h"

namespace engine {

UPRIGHT_COMPONENT(AudioListener);
namespace {
float g_Volume = 1.0f;
} // namespace

AudioListener::AudioListener() {
    SetWantsFrameHooks(false);
}

AudioListener::~AudioListener() {
    std::erase(Enabled(), this);
}

std::vector<AudioListener*>& AudioListener::Enabled() {
    static std::vector<AudioListener*> listeners;
    return listeners;
}

AudioListener* AudioListener::Main() {
    return Enabled().empty() ? nullptr : Enabled().front();
}

float AudioListener::Volume() {
    return g_Volume;
}

void AudioListener::SetVolume(float volume) {
    // clamp passes NaN through: treat it as silence.
    g_Volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : (volume > 0 ? 1.0f : 0.0f);
    // Applied at once, not at the next frame: a video ad starting must silence the game now.
    if (AudioSystem* system = AudioSystem::Current()) {
        system->Device().SetListenerGain(g_Volume);
    }
}

void AudioListener::OnEnable() {
    if (std::find(Enabled().begin(), Enabled().end(), this) == Enabled().end()) {
        Enabled().push_back(this);
    }
}

void AudioListener::OnDisable() {
    std::erase(Enabled(), this);
}

} // namespace engine
