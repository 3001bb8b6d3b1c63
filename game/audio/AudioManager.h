#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioRolloffMode.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/audio/Play2DSoundParam.h"
#include "game/audio/Play3DSoundParam.h"
#include "game/core/ComponentSingleton.h"
#include "game/core/ObjectPool.h"

namespace engine {
class AudioClip;
struct ResourceRequestState;
} // namespace engine

namespace upright {

class ResourceItem;
class ResLoadParam;

// Plays the game's sounds. Flat (2D) sounds play on pooled players (child objects "AudioSource" of the
// manager's object); positional (3D) sounds play on an audio source of the scene object that makes them.
// Clips load by name below "Audio/" through the resource queue. The persisted switch Mute silences
// everything new; sounds already playing go on.
class AudioManager : public ComponentSingleton<AudioManager> {
public:
    // One pooled 2D player: its own scene object with one flat audio source.
    class AudioSource2DObj {
    public:
        // Made as a child of the scene object of the manager whose pool makes it, named "AudioSource".
        AudioSource2DObj();

        // Resource path of the clip last played through Play.
        const std::string& Path() const { return m_path; }
        // The current clip's name, or the empty text.
        std::string ClipName() const;
        bool isPlaying() const;

        // Sets the volume (when given), remembers the path, sets the clip, unmutes and plays.
        void Play(const std::string& path, std::shared_ptr<engine::AudioClip> audioClip,
                  const std::optional<Play2DSoundParam>& play2DSoundParam);
        void Stop();
        void Pause();
        void UnPause();
        void Mute(bool mute);
        void SetActive(bool act);
        // Handed out by the pool: its object becomes active.
        void Reset();
        // Taken back by the pool: its object is deactivated and its clip cleared.
        void OnRecycle();
        // Playing, and the clip came from this path.
        bool IsPlayingClip(const std::string& path) const;
        void SetSpatialBlend(float blend);

        engine::AudioSource* GetAudioSource() const { return m_audioSource.Get(); }
        engine::GameObject* GetGameObject() const { return m_trans.Get(); }

    private:
        engine::Ref<engine::GameObject> m_trans;
        engine::Ref<engine::AudioSource> m_audioSource;
        std::string m_path;
    };

    static inline const std::string AUDIO_PATH = "Audio/";
    // Warning threshold of 2D players in use, not a limit.
    static constexpr int Audio2DMaxNum = 50;

    std::string_view TypeName() const override { return "AudioManager"; }

    // Plays a clip below "Audio/" flat. With an audio source that already holds a clip whose name is part
    // of name, that source plays instead (at the given volume).
    void Play(const std::string& name, std::optional<Play2DSoundParam> play2DSoundParam = std::nullopt,
              engine::AudioSource* audioSource = nullptr);
    // Plays a clip positionally from param.trans, on its audio source (added when it has none).
    void PlayAtTransform(const Play3DSoundParam& param);
    void PlayAtTransform(engine::Transform* trans, const std::string& name, bool loop = false,
                         float maxDistance = 5,
                         engine::AudioRolloffMode audioRolloffMode = engine::AudioRolloffMode::Linear,
                         float volume = 1, bool ignoreListenerVolume = false);
    // Reads and decodes a clip below "Audio/" now, on the loading thread, and keeps it while this manager
    // lives: its first play then finds it decoded instead of reading it in the middle of a level.
    void Warm(const std::string& name);
    // Stops every 2D player whose clip came from "Audio/" + name; 3D sounds go on.
    void Stop(const std::string& name);
    // Stops the audio source on that scene object, if it has one.
    void Stop3D(engine::Transform* transform);
    // Loads a clip at once from the full resource path and plays it flat.
    void PlaySync(const std::string& path);
    void PauseAllSound();
    void UnPauseAllSound();
    void StopAllSound();
    // Mutes or unmutes every 2D player and 3D source.
    void SetAllSoundMute(bool mute);
    // The same, and the background music.
    void SetAudioSourceMute(bool mute);
    // Silences the whole game (the global listener volume), as while a video ad shows.
    void SetGameMute(bool mute);
    // Applies Mute to the global listener volume.
    void InitListener();
    void SetListener(engine::AudioListener* listener);

    // Persisted: "MUTE_KEY" 0 means muted; sound is on while the key is absent.
    bool Mute() const;
    void SetMute(bool mute);
    // Persisted: "KEY_BG_MUSIC_ON" 1 means on; on while the key is absent.
    bool BgMusicOn() const;
    void SetBgMusicOn(bool on);
    // The audio source of the scene object "BgAudio", or nullptr when there is none.
    engine::AudioSource* BgAudioSource();
    const std::vector<AudioSource2DObj*>& Audio2DInUsed();
    // The pool of 2D players (created on first use).
    ObjectPool<AudioSource2DObj>& Audio2DPool();
    // The listener given to SetListener, or nullptr.
    engine::AudioListener* Listener() const { return m_AudioListener.Get(); }

    // Recycles the silent players in use and hands out a player.
    AudioSource2DObj* FetchAudipInstance();
    // "Audio/" + name; an empty name is logged.
    std::string GetAudipPath(const std::string& name) const;

private:
    // What a clip request carries to its completion.
    struct ClipRequest {
        bool positional = false;
        std::optional<Play2DSoundParam> play2DSoundParam;
        engine::Ref<engine::AudioSource> source;
        bool loop = false;
        float maxDistance = 5;
        engine::AudioRolloffMode audioRolloffMode = engine::AudioRolloffMode::Linear;
        float volume = 1;
    };
    // Asks the resource queue for a clip at normal priority; OnClipLoaded runs when it is there (at once
    // when it is cached).
    void RequestClip(const std::string& path, ClipRequest request);
    void OnAudioLoaded(const std::shared_ptr<ResourceItem>& item, const std::shared_ptr<ResLoadParam>& param);
    void OnClipLoaded(const std::string& path, const std::shared_ptr<engine::Asset>& asset,
                      const ClipRequest& request);
    static void Start3D(engine::AudioSource& source, bool loop, float maxDistance,
                        engine::AudioRolloffMode audioRolloffMode);
    // Drops 3D sources whose scene object was destroyed.
    void Prune3D();
    std::vector<AudioSource2DObj*>& InUse();

    // The manager whose pool is making a player right now: players are default constructed by the pool.
    static inline AudioManager* s_Building = nullptr;

    std::unique_ptr<ObjectPool<AudioSource2DObj>> m_Audio2DPool;
    std::unique_ptr<std::vector<AudioSource2DObj*>> m_audio2DInUsed;
    std::vector<engine::Ref<engine::AudioSource>> m_AudioSources3D;
    engine::Ref<engine::AudioSource> m_bgAudio;
    engine::Ref<engine::AudioListener> m_AudioListener;
    // Clips asked for by Warm, by path; each request holds its clip once loaded.
    std::map<std::string, std::shared_ptr<engine::ResourceRequestState>> m_Warm;
};

} // namespace upright
