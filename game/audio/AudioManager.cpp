/*
 * Plays 2D sounds through a pool of players and 3D ones through a source on the given object. Play
 * and PlayAtTransform turn a name into a path and, unless the source at hand already holds the
 * clip, queue a load; OnAudioLoaded unpacks the request that travelled with it and OnClipLoaded
 * starts the sound. InUse() and m_AudioSources3D record the players and sources for the pause,
 * stop and mute calls. Muting has three separate levels: the stored setting, a flag on each source
 * and the listener's volume.
 */
#include "game/audio/AudioManager.h"

#include "engine/assets/ResourceRequest.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/platform/PreferencesStore.h"
#include "game/core/Consts.h"
#include "game/data/ResLoadParam.h"
#include "game/data/ResourceItem.h"
#include "game/data/ResourcesManager.h"

namespace upright {

using engine::AudioClip;
using engine::AudioSource;
using engine::Log;

// ---------------------------------------------------------------- AudioSource2DObj

AudioManager::AudioSource2DObj::AudioSource2DObj() {
    // While FetchAudipInstance runs, s_Building names the manager, so a player built there becomes
    // its child without a call to Instance(). Elsewhere Instance() is asked, and a null answer
    // leaves the new object without a parent.
    AudioManager* manager = s_Building != nullptr ? s_Building : AudioManager::Instance();
    engine::GameObject& object =
        engine::GameObject::Create("AudioSource", manager != nullptr ? &manager->GetTransform() : nullptr);
    AudioSource& source = object.AddComponent<AudioSource>();
    source.SetPlayOnAwake(false);
    source.SetSpatialBlend(0);
    m_trans = &object;
    m_audioSource = &source;
}

std::string AudioManager::AudioSource2DObj::ClipName() const {
    return m_audioSource ? m_audioSource->ClipName() : std::string();
}

bool AudioManager::AudioSource2DObj::isPlaying() const {
    return m_audioSource && m_audioSource->IsPlaying();
}

void AudioManager::AudioSource2DObj::Play(const std::string& path, std::shared_ptr<AudioClip> audioClip,
                                          const std::optional<Play2DSoundParam>& play2DSoundParam) {
    if (!m_audioSource) {
        return;
    }
    if (play2DSoundParam) {
        m_audioSource->SetVolume(play2DSoundParam->volume);
    }
    // The full path is kept because a clip's name carries no folders; IsPlayingClip and
    // AudioManager::Stop identify the sound by it.
    m_path = path;
    m_audioSource->SetClip(std::move(audioClip));
    // Undoes a mute that SetAllSoundMute may have left on this player during an earlier sound.
    m_audioSource->SetMute(false);
    m_audioSource->Play();
}

void AudioManager::AudioSource2DObj::Stop() {
    if (m_audioSource) {
        m_audioSource->Stop();
    }
}

void AudioManager::AudioSource2DObj::Pause() {
    if (m_audioSource) {
        m_audioSource->Pause();
    }
}

void AudioManager::AudioSource2DObj::UnPause() {
    if (m_audioSource) {
        m_audioSource->UnPause();
    }
}

void AudioManager::AudioSource2DObj::Mute(bool mute) {
    if (m_audioSource) {
        m_audioSource->SetMute(mute);
    }
}

void AudioManager::AudioSource2DObj::SetActive(bool act) {
    if (m_trans) {
        m_trans->SetActive(act);
    }
}

void AudioManager::AudioSource2DObj::Reset() {
    SetActive(true);
}

void AudioManager::AudioSource2DObj::OnRecycle() {
    SetActive(false);
    if (m_audioSource) {
        m_audioSource->SetClip(nullptr);
    }
}

bool AudioManager::AudioSource2DObj::IsPlayingClip(const std::string& path) const {
    return isPlaying() && m_path == path;
}

void AudioManager::AudioSource2DObj::SetSpatialBlend(float blend) {
    if (m_audioSource) {
        m_audioSource->SetSpatialBlend(blend);
    }
}

// ---------------------------------------------------------------- AudioManager

std::string AudioManager::GetAudipPath(const std::string& name) const {
    if (name.empty()) {
        Log::Error("Audio Error: audio name equals empty");
    }
    return AUDIO_PATH + name;
}

bool AudioManager::Mute() const {
    // The stored number is inverted: 0 means muted, and a missing value reads as 1, so sound is on
    // by default.
    return engine::PreferencesStore::Default().GetInt(Consts::MUTE_KEY, 1) == 0;
}

// Just stores the setting. What is heard changes through SetGameMute, or through InitListener,
// which applies the stored value.
void AudioManager::SetMute(bool mute) {
    engine::PreferencesStore::Default().SetInt(Consts::MUTE_KEY, mute ? 0 : 1);
}

bool AudioManager::BgMusicOn() const {
    return engine::PreferencesStore::Default().GetInt(Consts::KEY_BG_MUSIC_ON, 1) == 1;
}

void AudioManager::SetBgMusicOn(bool on) {
    engine::PreferencesStore::Default().SetInt(Consts::KEY_BG_MUSIC_ON, on ? 1 : 0);
}

ObjectPool<AudioManager::AudioSource2DObj>& AudioManager::Audio2DPool() {
    if (!m_Audio2DPool) {
        m_Audio2DPool =
            std::make_unique<ObjectPool<AudioSource2DObj>>([](AudioSource2DObj* player) { player->Reset(); },
                                                           [this](AudioSource2DObj* player) {
                                                               // Removing the player from InUse() here keeps the
                                                               // list and the pool in step, so FetchAudipInstance
                                                               // only has to call Release.
                                                               std::erase(InUse(), player);
                                                               player->OnRecycle();
                                                           });
    }
    return *m_Audio2DPool;
}

std::vector<AudioManager::AudioSource2DObj*>& AudioManager::InUse() {
    if (!m_audio2DInUsed) {
        m_audio2DInUsed = std::make_unique<std::vector<AudioSource2DObj*>>();
        m_audio2DInUsed->reserve(Audio2DMaxNum);
    }
    return *m_audio2DInUsed;
}

const std::vector<AudioManager::AudioSource2DObj*>& AudioManager::Audio2DInUsed() {
    return InUse();
}

// The caller must start the returned player at once, because the next fetch takes back players
// that are silent.
AudioManager::AudioSource2DObj* AudioManager::FetchAudipInstance() {
    ObjectPool<AudioSource2DObj>& pool = Audio2DPool();
    std::vector<AudioSource2DObj*>& inUse = InUse();
    // Players are recycled lazily, here: a paused one counts as silent and is lost.
    for (std::size_t i = inUse.size(); i-- > 0;) {
        // Release erases the entry from inUse, hence the backward walk: with B silent in A, B, C,
        // the list becomes A, C and the index goes on to A, so no player is skipped.
        if (!inUse[i]->isPlaying()) {
            pool.Release(inUse[i]);
        }
    }
    s_Building = this;
    AudioSource2DObj* player = pool.Get();
    // A scene unload may have destroyed an idle player's object: give it a fresh one.
    if (player->GetAudioSource() == nullptr) {
        *player = AudioSource2DObj();
    }
    s_Building = nullptr;
    // A soft limit: with Audio2DMaxNum players already in use, the next one is reported and still
    // handed out.
    if (static_cast<int>(inUse.size()) >= Audio2DMaxNum) {
        Log::Error("Audio2D num reach Max!!!" + std::to_string(inUse.size()));
    }
    inUse.push_back(player);
    return player;
}

void AudioManager::Warm(const std::string& name) {
    if (name.empty()) {
        return;
    }
    const std::string path = GetAudipPath(name);
    if (m_Warm.contains(path)) {
        return;
    }
    // The engine's cache shares the clip with the queue's later load of the same path while it is held.
    m_Warm.emplace(path, engine::Resources::LoadAsync(typeid(engine::AudioClip), path));
}

void AudioManager::Play(const std::string& name, std::optional<Play2DSoundParam> play2DSoundParam,
                        AudioSource* audioSource) {
    if (Mute()) {
        return;
    }
    // A substring test, since names may carry folders and clip names do not: "ui/click" contains
    // "click", so the given source just replays. When nothing matches, that source is left alone
    // and the sound goes to a pooled player.
    if (audioSource != nullptr && audioSource->Clip() &&
        name.find(audioSource->ClipName()) != std::string::npos) {
        if (play2DSoundParam) {
            audioSource->SetVolume(play2DSoundParam->volume);
        }
        audioSource->Play();
        return;
    }
    ClipRequest request;
    request.play2DSoundParam = play2DSoundParam;
    RequestClip(GetAudipPath(name), std::move(request));
}

void AudioManager::PlayAtTransform(const Play3DSoundParam& param) {
    PlayAtTransform(param.trans.Get(), param.name, param.loop, param.maxDistance, param.audioRolloffMode,
                    param.volume, param.ignoreListenerVolume);
}

void AudioManager::PlayAtTransform(engine::Transform* trans, const std::string& name, bool loop,
                                   float maxDistance, engine::AudioRolloffMode audioRolloffMode, float volume,
                                   bool /*ignoreListenerVolume*/) {
    if (Mute()) {
        return;
    }
    const std::string path = GetAudipPath(name);
    if (trans == nullptr) {
        Log::Error("Audio error: " + path);
        return;
    }
    AudioSource* source = trans->GetGameObject().GetComponent<AudioSource>();
    if (source == nullptr) {
        source = &trans->GetGameObject().AddComponent<AudioSource>();
        source->SetPlayOnAwake(false);
    }
    // A clip is the same when it is named by the name or was loaded from the path the name stands for:
    // clip names carry no folders, the names given here do.
    const auto& clip = source->Clip();
    const bool sameClip = clip && (clip->Name() == name || clip->Path() == path);
    if (!sameClip) {
        ClipRequest request;
        request.positional = true;
        request.source = source;
        request.loop = loop;
        request.maxDistance = maxDistance;
        request.audioRolloffMode = audioRolloffMode;
        request.volume = volume;
        RequestClip(path, std::move(request));
    } else {
        Start3D(*source, loop, maxDistance, audioRolloffMode);
    }
    // Drops destroyed sources before adding, so the list does not fill up with dead references.
    // The new source is recorded even while its clip is still loading.
    Prune3D();
    m_AudioSources3D.emplace_back(source);
}

// A source carries one sound at a time here, so a new start cuts off the old one. Unmuting matters
// because SetAllSoundMute may have muted this source earlier.
void AudioManager::Start3D(AudioSource& source, bool loop, float maxDistance,
                           engine::AudioRolloffMode audioRolloffMode) {
    if (source.IsPlaying()) {
        source.Stop();
    }
    source.SetLoop(loop);
    source.SetSpatialBlend(1);
    source.SetMinDistance(0);
    source.SetMaxDistance(maxDistance);
    source.SetRolloffMode(audioRolloffMode);
    source.SetMute(false);
    source.Play();
}

void AudioManager::RequestClip(const std::string& path, ClipRequest request) {
    // The request travels inside a std::any, so ClipRequest has to stay copyable, and
    // OnAudioLoaded must name exactly this type to get it back.
    auto param = std::make_shared<ResLoadParam>(std::any(std::move(request)));
    ResourcesManager::Instance()->LoadAssetAsync(path, ResLoadCallback(this, &AudioManager::OnAudioLoaded),
                                                 std::move(param), TaskPriority::Normal);
}

void AudioManager::OnAudioLoaded(const std::shared_ptr<ResourceItem>& item,
                                 const std::shared_ptr<ResLoadParam>& param) {
    const auto* request = param ? std::any_cast<ClipRequest>(&param->CustomParam()) : nullptr;
    if (item == nullptr || request == nullptr) {
        return;
    }
    OnClipLoaded(item->Path(), item->Resource(), *request);
}

void AudioManager::OnClipLoaded(const std::string& path, const std::shared_ptr<engine::Asset>& asset,
                                const ClipRequest& request) {
    auto clip = std::dynamic_pointer_cast<AudioClip>(asset);
    if (!request.positional) {
        if (!clip) {
            Log::Error("Audio error: " + path);
            return;
        }
        // The player is taken only now, with the clip in hand; one fetched before the load would
        // be silent and could be recycled by another sound's fetch.
        FetchAudipInstance()->Play(path, std::move(clip), request.play2DSoundParam);
        return;
    }
    // The object may have been destroyed while the clip was loading; the Ref is then empty and the
    // sound is dropped with an error.
    AudioSource* source = request.source.Get();
    if (!clip || source == nullptr) {
        Log::Error("Audio error: " + path);
        return;
    }
    source->SetClip(std::move(clip));
    source->SetVolume(request.volume);
    Start3D(*source, request.loop, request.maxDistance, request.audioRolloffMode);
}

void AudioManager::Stop(const std::string& name) {
    if (Mute()) {
        return;
    }
    const std::string path = GetAudipPath(name);
    std::vector<AudioSource2DObj*>& inUse = InUse();
    for (std::size_t i = inUse.size(); i-- > 0;) {
        AudioSource* source = inUse[i]->GetAudioSource();
        // Compares paths built the same way as in Play, and goes on after a match, so several
        // copies of one sound all stop. The players return to the pool at a later fetch.
        if (source != nullptr && source->Clip() && inUse[i]->Path() == path) {
            source->Stop();
        }
    }
}

void AudioManager::Stop3D(engine::Transform* transform) {
    if (transform == nullptr) {
        return;
    }
    if (AudioSource* source = transform->GetGameObject().GetComponent<AudioSource>()) {
        // The clip stays on the source, so a later PlayAtTransform for the same sound can restart
        // it without a load.
        source->Stop();
    }
}

// Takes a complete resource path: AUDIO_PATH is not added here, unlike for names given to Play.
void AudioManager::PlaySync(const std::string& path) {
    auto clip = ResourcesManager::Instance()->LoadAssetSync<AudioClip>(path);
    if (!clip) {
        Log::Error("Audio error: " + path);
        return;
    }
    FetchAudipInstance()->Play(path, std::move(clip), std::nullopt);
}

// Has to run before a loop over m_AudioSources3D, whose entries are used without a null check and
// may refer to objects destroyed since they were recorded.
void AudioManager::Prune3D() {
    std::erase_if(m_AudioSources3D, [](const engine::Ref<AudioSource>& source) { return !source; });
}

void AudioManager::PauseAllSound() {
    for (AudioSource2DObj* player : InUse()) {
        player->Pause();
    }
    Prune3D();
    for (std::size_t i = m_AudioSources3D.size(); i-- > 0;) {
        m_AudioSources3D[i]->Pause();
    }
}

void AudioManager::UnPauseAllSound() {
    // Reaches the players still in InUse(); one recycled by a fetch during the pause is not
    // resumed.
    for (AudioSource2DObj* player : InUse()) {
        player->UnPause();
    }
    Prune3D();
    for (std::size_t i = m_AudioSources3D.size(); i-- > 0;) {
        m_AudioSources3D[i]->UnPause();
    }
}

void AudioManager::StopAllSound() {
    if (Mute()) {
        return;
    }
    for (AudioSource2DObj* player : InUse()) {
        player->Stop();
    }
    Prune3D();
    for (std::size_t i = m_AudioSources3D.size(); i-- > 0;) {
        m_AudioSources3D[i]->Stop();
    }
}

// Flags the sources known at this moment. Sounds started later are not affected, as
// AudioSource2DObj::Play and Start3D clear the flag.
void AudioManager::SetAllSoundMute(bool mute) {
    for (AudioSource2DObj* player : InUse()) {
        player->Mute(mute);
    }
    Prune3D();
    for (const auto& source : m_AudioSources3D) {
        source->SetMute(mute);
    }
}

void AudioManager::SetAudioSourceMute(bool mute) {
    if (AudioSource* music = BgAudioSource()) {
        music->SetMute(mute);
    }
    SetAllSoundMute(mute);
}

void AudioManager::SetGameMute(bool mute) {
    engine::AudioListener::SetVolume(mute ? 0.0f : 1.0f);
}

void AudioManager::InitListener() {
    SetGameMute(Mute());
}

void AudioManager::SetListener(engine::AudioListener* listener) {
    m_AudioListener = listener;
}

AudioSource* AudioManager::BgAudioSource() {
    // Looked up again when the cached reference is empty, for example after a scene change
    // destroyed the object; the result is null when there is no "BgAudio" object or it has no
    // source.
    if (!m_bgAudio) {
        if (engine::GameObject* object = engine::GameObject::Find("BgAudio")) {
            m_bgAudio = object->GetComponent<AudioSource>();
        }
    }
    return m_bgAudio.Get();
}

} // namespace upright
