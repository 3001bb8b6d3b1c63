/*
 * Plays voices through OpenAL, with one AL source per voice and one AL buffer per clip, shared by
 * the voices that play it. Open creates the device and makes its context current, which the al
 * calls act on. SetClip attaches a buffer that BufferOf uploads on first use and finds again by
 * the clip's address. Voices own their clip while the buffer cache only watches it, so a buffer
 * whose clip has expired is attached to no voice and can be deleted.
 */
#include "engine/audio/openal/OpenAlAudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#if UPRIGHT_HAS_ALSA
#include <alsa/asoundlib.h>
#endif

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Our world is left-handed (Z away from the viewer); OpenAL's is right-handed (-Z ahead).
void ToOpenAl(const Vector3& v, float out[3]) {
    out[0] = v.x;
    out[1] = v.y;
    // Flipping Z alone changes the handedness: our forward (0, 0, 1) becomes (0, 0, -1), and (1,
    // 2, 3) becomes (1, 2, -3).
    out[2] = -v.z;
}

#if UPRIGHT_HAS_ALSA
// ALSA prints every failed lookup to stderr; the first one is kept as the reason sound is off.
std::string g_FirstAlsaError;

// Stands in for ALSA's own error printer. Once a message is kept, later ones are dropped until
// QuietSoundLibraries clears it; the buffer cuts it to 255 characters.
void KeepAlsaError(const char*, int, const char*, int, const char* format, ...) {
    if (!g_FirstAlsaError.empty() || format == nullptr) {
        return;
    }
    char text[256];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    g_FirstAlsaError = text;
}
#endif

// Quiets the sound libraries while a device opens; OpenAL Soft reads its log level when first used, and a
// level the user set is kept.
void QuietSoundLibraries() {
    // The last argument 0 means an existing value is not overwritten. This has to run before
    // alcOpenDevice to have its effect.
    setenv("ALSOFT_LOGLEVEL", "0", 0);
#if UPRIGHT_HAS_ALSA
    // Forgets the message of an earlier Open, so that a failure reports a cause from this attempt.
    g_FirstAlsaError.clear();
    snd_lib_error_set_handler(&KeepAlsaError);
#endif
}

// Appends the kept ALSA message in brackets; without one, what comes back unchanged.
std::string FailureReason(const std::string& what) {
#if UPRIGHT_HAS_ALSA
    if (!g_FirstAlsaError.empty()) {
        return what + " (ALSA: " + g_FirstAlsaError + ")";
    }
#endif
    return what;
}

} // namespace

std::unique_ptr<OpenAlAudioDevice> OpenAlAudioDevice::Open(const std::string& deviceName, std::string* why) {
    // The failure paths below return through here, so a reason is reported once: to why when the
    // caller gave one, otherwise to the log.
    const auto fail = [&](const std::string& what) -> std::unique_ptr<OpenAlAudioDevice> {
        const std::string reason = FailureReason(what);
        why != nullptr ? void(*why = reason) : Log::Warning("Audio: " + reason);
        return nullptr;
    };
    QuietSoundLibraries();
    ALCdevice* device = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
    if (device == nullptr) {
        return fail("OpenAL could not open " +
                    (deviceName.empty() ? std::string("the default output device") : "device " + deviceName));
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (context == nullptr || alcMakeContextCurrent(context) == ALC_FALSE) {
        // The context is null if creating it failed, but valid if only making it current did. It
        // has to go before its device is closed.
        if (context != nullptr) {
            alcDestroyContext(context);
        }
        alcCloseDevice(device);
        return fail("OpenAL opened a device but could not create its context");
    }
    return std::unique_ptr<OpenAlAudioDevice>(new OpenAlAudioDevice(device, context));
}

OpenAlAudioDevice::OpenAlAudioDevice(ALCdevice* device, ALCcontext* context)
    : m_Device(device), m_Context(context) {
    const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
    m_DeviceName = name != nullptr ? name : "";
    // Callers already fold distance into each voice's gain, so with OpenAL's own attenuation left
    // on, sounds would fade twice. This needs the context that Open made current.
    alDistanceModel(AL_NONE);
    CheckError("setting the distance model");
    Log::Info("Audio: OpenAL device \"" + m_DeviceName + "\" opened");
}

OpenAlAudioDevice::~OpenAlAudioDevice() {
    // The deletions below act on the current context, which may have changed since Open.
    alcMakeContextCurrent(m_Context);
    // Sources go before buffers, since OpenAL refuses to delete a buffer that is still attached to
    // a source.
    for (auto& [id, voice] : m_Voices) {
        alSourceStop(voice.source);
        alSourcei(voice.source, AL_BUFFER, 0);
        alDeleteSources(1, &voice.source);
    }
    for (auto& [clip, buffer] : m_Buffers) {
        alDeleteBuffers(1, &buffer.buffer);
    }
    // A context must not be current when it is destroyed.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(m_Context);
    // Closing the device is what finishes its output (the wave writer completes its file here).
    alcCloseDevice(m_Device);
}

// Reading the error also clears it. It may stem from an earlier unchecked call, so what names the
// step that noticed it, not always the one that caused it.
void OpenAlAudioDevice::CheckError(const char* what) const {
    const ALenum error = alGetError();
    if (error != AL_NO_ERROR) {
        const ALchar* text = alGetString(error);
        Log::Error(std::string("Audio: OpenAL error while ") + what + ": " +
                   (text != nullptr ? text : "unknown"));
    }
}

OpenAlAudioDevice::Voice* OpenAlAudioDevice::Get(VoiceId voice) {
    const auto found = m_Voices.find(voice);
    return found == m_Voices.end() ? nullptr : &found->second;
}

VoiceId OpenAlAudioDevice::CreateVoice() {
    // Drops an error left by earlier calls, which would otherwise pass for a failure of
    // alGenSources.
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) {
        Log::Error("Audio: OpenAL has no source left for another voice");
        return 0;
    }
    // Flat until placed.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    const VoiceId id = m_NextId++;
    m_Voices.emplace(id, Voice{source, nullptr});
    return id;
}

void OpenAlAudioDevice::DestroyVoice(VoiceId voice) {
    const auto found = m_Voices.find(voice);
    if (found == m_Voices.end()) {
        return;
    }
    // The source releases its buffer before the erase drops the voice's hold on the clip, so the
    // clip cannot expire while its buffer is attached.
    alSourceStop(found->second.source);
    alSourcei(found->second.source, AL_BUFFER, 0);
    alDeleteSources(1, &found->second.source);
    m_Voices.erase(found);
}

// Returns the clip's cached buffer, or uploads its samples into a new one; 0 when OpenAL refuses
// them. The clip must not be null.
unsigned OpenAlAudioDevice::BufferOf(const std::shared_ptr<const AudioClip>& clip) {
    const auto found = m_Buffers.find(clip.get());
    if (found != m_Buffers.end()) {
        if (found->second.clip.lock() == clip) {
            return found->second.buffer;
        }
        // A dead clip's address reused by a new one: its buffer is stale.
        alDeleteBuffers(1, &found->second.buffer);
        m_Buffers.erase(found);
    }
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    const ALenum format = clip->Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    const auto& samples = clip->Samples();
    // The size is in bytes: one second of stereo at 44100 Hz is 88200 samples, so 176400 bytes.
    alBufferData(buffer, format, samples.data(), static_cast<ALsizei>(samples.size() * sizeof(std::int16_t)),
                 clip->SampleRate());
    if (alGetError() != AL_NO_ERROR) {
        Log::Error("Audio: OpenAL could not take the samples of clip " + clip->Name());
        // A failed upload is not cached, so the next SetClip with this clip tries again.
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    m_Buffers.emplace(clip.get(), Buffer{clip, buffer});
    return buffer;
}

void OpenAlAudioDevice::SetClip(VoiceId voice, std::shared_ptr<const AudioClip> clip) {
    Voice* v = Get(voice);
    if (v == nullptr) {
        return;
    }
    // OpenAL refuses to change the buffer of a playing or paused source, so it stops first.
    alSourceStop(v->source);
    const unsigned buffer = clip ? BufferOf(clip) : 0;
    alSourcei(v->source, AL_BUFFER, static_cast<ALint>(buffer));
    // The old clip is let go only after its buffer was detached. After a failed upload the voice
    // has no clip, and Play ignores it.
    v->clip = buffer != 0 ? std::move(clip) : nullptr;
    CheckError("attaching a clip");
}

void OpenAlAudioDevice::SetLooping(VoiceId voice, bool loop) {
    if (Voice* v = Get(voice)) {
        alSourcei(v->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    }
}

void OpenAlAudioDevice::SetGain(VoiceId voice, float gain) {
    if (Voice* v = Get(voice)) {
        // OpenAL rejects a negative gain and would keep the previous one; clamped to 0, the voice
        // falls silent.
        alSourcef(v->source, AL_GAIN, std::max(gain, 0.0f));
    }
}

void OpenAlAudioDevice::SetPlacement(VoiceId voice, bool positional, const Vector3& worldPosition) {
    Voice* v = Get(voice);
    if (v == nullptr) {
        return;
    }
    float position[3] = {0, 0, 0};
    if (positional) {
        ToOpenAl(worldPosition, position);
    }
    // A flat voice sits at offset zero from the listener and so moves along with it; a positional
    // one has a fixed world point.
    alSourcei(v->source, AL_SOURCE_RELATIVE, positional ? AL_FALSE : AL_TRUE);
    alSourcefv(v->source, AL_POSITION, position);
}

void OpenAlAudioDevice::Play(VoiceId voice) {
    if (Voice* v = Get(voice); v != nullptr && v->clip != nullptr) {
        // On a paused source alSourcePlay alone would continue from where it stopped.
        alSourceRewind(v->source);
        alSourcePlay(v->source);
        CheckError("starting a voice");
    }
}

void OpenAlAudioDevice::Stop(VoiceId voice) {
    if (Voice* v = Get(voice)) {
        alSourceStop(v->source);
    }
}

void OpenAlAudioDevice::Pause(VoiceId voice) {
    if (Voice* v = Get(voice); v != nullptr && State(voice) == VoiceState::Playing) {
        alSourcePause(v->source);
    }
}

void OpenAlAudioDevice::Resume(VoiceId voice) {
    // The state test matters because alSourcePlay would start a stopped or playing source from the
    // beginning.
    if (Voice* v = Get(voice); v != nullptr && State(voice) == VoiceState::Paused) {
        alSourcePlay(v->source);
    }
}

VoiceState OpenAlAudioDevice::State(VoiceId voice) const {
    const auto found = m_Voices.find(voice);
    if (found == m_Voices.end()) {
        return VoiceState::Stopped;
    }
    ALint state = AL_STOPPED;
    alGetSourcei(found->second.source, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING) {
        return VoiceState::Playing;
    }
    // A source that has not played yet is in AL_INITIAL, which also counts as Stopped.
    return state == AL_PAUSED ? VoiceState::Paused : VoiceState::Stopped;
}

void OpenAlAudioDevice::SetListener(const Vector3& position, const Vector3& forward, const Vector3& up) {
    float at[3];
    ToOpenAl(position, at);
    alListenerfv(AL_POSITION, at);
    // OpenAL takes both directions in one array, forward in the first three floats and up in the
    // last three.
    float orientation[6];
    ToOpenAl(forward, orientation);
    ToOpenAl(up, orientation + 3);
    alListenerfv(AL_ORIENTATION, orientation);
}

void OpenAlAudioDevice::SetListenerGain(float gain) {
    alListenerf(AL_GAIN, std::max(gain, 0.0f));
}

// Ignores the time, as OpenAL plays on its own clock, and uses the call to free buffers of expired
// clips. Erasing yields the next iterator, so the loop advances only when it keeps an entry.
void OpenAlAudioDevice::Update(double) {
    for (auto it = m_Buffers.begin(); it != m_Buffers.end();) {
        if (it->second.clip.expired()) {
            alDeleteBuffers(1, &it->second.buffer);
            it = m_Buffers.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace engine
