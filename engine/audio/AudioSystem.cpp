/*
 * Keeps the audio device in step with the scene once a frame. Sources that take voices are entered
 * in m_Sources through Track, and OnLateUpdate refreshes them until they hold none. Serials tie a
 * source's voices to the system that made them, so a dying system clears only its own.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

// Starts at 1, so the 0 that a new AudioSource carries matches no system.
std::uint64_t g_NextSerial = 1;

} // namespace

AudioSystem::AudioSystem(std::unique_ptr<IAudioDevice> device, Runtime* runtime)
    : m_Device(std::move(device)), m_Runtime(runtime), m_Serial(g_NextSerial++) {
    AudioClip::RegisterLoader();
    // Templates name these types; keep them linked even when only templates use them.
    UPRIGHT_LINK_COMPONENT(AudioSource);
    UPRIGHT_LINK_COMPONENT(AudioListener);
    // The volume may have been set before this system existed, when there was no device to receive
    // it.
    m_Device->SetListenerGain(AudioListener::Volume());
    if (m_Runtime != nullptr) {
        m_Runtime->AddSystem(this);
    }
}

AudioSystem::~AudioSystem() {
    if (m_Runtime != nullptr) {
        m_Runtime->RemoveSystem(this);
    }
    for (const Ref<AudioSource>& source : m_Sources) {
        // A source may be gone, or may hold voices of another system by now; those must be left
        // alone. The device itself is destroyed after this body, so it still exists here.
        if (source && source->m_SystemSerial == m_Serial) {
            source->ForgetVoices();
        }
    }
}

AudioSystem* AudioSystem::Current() {
    return Runtime::CurrentSystem<AudioSystem>();
}

void AudioSystem::WarnMissing() {
    static bool warned = false;
    if (!warned) {
        warned = true;
        Log::Warning("Audio: a sound was played with no audio system running; nothing sounds");
    }
}

Vector3 AudioSystem::ListenerPosition() const {
    const AudioListener* listener = AudioListener::Main();
    return listener != nullptr ? listener->GetTransform().Position() : Vector3(0, 0, 0);
}

void AudioSystem::Track(AudioSource& source) {
    // A second entry would refresh the source twice a frame and count it twice in
    // SoundingSourceCount.
    if (std::find(m_Sources.begin(), m_Sources.end(), &source) == m_Sources.end()) {
        m_Sources.emplace_back(source);
    }
}

Vector3 AudioSystem::SyncListener() {
    Vector3 listenerPosition(0, 0, 0);
    if (const AudioListener* listener = AudioListener::Main()) {
        const Transform& transform = listener->GetTransform();
        listenerPosition = transform.Position();
        m_Device->SetListener(listenerPosition, transform.Forward(), transform.Up());
    }
    // Pushed with or without a listener, as the volume is global.
    m_Device->SetListenerGain(AudioListener::Volume());
    return listenerPosition;
}

void AudioSystem::OnLateUpdate() {
    m_Device->Update(Time::UnscaledDeltaTime());
    const Vector3 listenerPosition = SyncListener();
    // The device is updated first, then finished voices are reclaimed, and the sources that still
    // hold some are refreshed against one shared listener position. Nothing called here may Track
    // a source, since growing m_Sources would break the running erase.
    std::erase_if(m_Sources, [&](const Ref<AudioSource>& source) {
        if (!source || !source->ReclaimFinished()) {
            return true;
        }
        source->Refresh(*this, listenerPosition);
        return false;
    });
}

} // namespace engine
