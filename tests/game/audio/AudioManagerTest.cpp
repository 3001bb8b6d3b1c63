/*
 * Drives AudioManager against the null audio device, which records what was started and what still
 * plays. A flat sound goes from its name to a clip load, then to a player taken from a pool; a
 * positional sound plays on a source added to its own object. A clip that is not cached starts
 * only after frames have run, so tests call Settle() before looking at players, while a cached
 * clip starts within the call. The mute and music switches live in the preference store, and clips
 * stay cached between calls, so tests that need a fresh load remove the clip first.
 */
#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "game/audio/AudioManager.h"
#include "game/data/ResourcesManager.h"
#include "tests/game/audio/AudioFixture.h"

namespace upright {
namespace {

using engine::AudioSource;
using engine::GameObject;
using engine::LogLevel;
using engine::PreferencesStore;
using engine::Vector3;

class AudioManagerTest : public test::AudioFixture {};

TEST_F(AudioManagerTest, MuteAndMusicSwitchesPersistInThePreferenceStore) {
    EXPECT_FALSE(manager->Mute()) << "sound is on while MUTE_KEY is absent";
    EXPECT_TRUE(manager->BgMusicOn()) << "music is on while KEY_BG_MUSIC_ON is absent";

    struct Case {
        bool mute, musicOn;
        int storedMute, storedMusic;
    };
    // The two keys are stored with opposite senses: muted is 0 under MUTE_KEY, while music on is 1
    // under KEY_BG_MUSIC_ON.
    for (const Case c : {Case{true, false, 0, 0}, Case{false, true, 1, 1}, Case{true, true, 0, 1}}) {
        manager->SetMute(c.mute);
        manager->SetBgMusicOn(c.musicOn);
        // What a fresh start of the game reads from the file.
        PreferencesStore::ResetDefault();
        // The default of -1 tells a key that was never written from a stored 0.
        EXPECT_EQ(PreferencesStore::Default().GetInt("MUTE_KEY", -1), c.storedMute);
        EXPECT_EQ(PreferencesStore::Default().GetInt("KEY_BG_MUSIC_ON", -1), c.storedMusic);
        EXPECT_EQ(manager->Mute(), c.mute);
        EXPECT_EQ(manager->BgMusicOn(), c.musicOn);
    }
    // Only the exact stored values count: 0 mutes, 1 turns music on.
    PreferencesStore::Default().SetInt("MUTE_KEY", 7);
    PreferencesStore::Default().SetInt("KEY_BG_MUSIC_ON", 7);
    // With 7 stored the sound stays on but the music is off, although both are on when their keys
    // are absent.
    EXPECT_FALSE(manager->Mute());
    EXPECT_FALSE(manager->BgMusicOn());
}

TEST_F(AudioManagerTest, WhileMutedNothingNewStartsAndStopsDoNothing) {
    // This sound has to start before the mute, so that there is something the ignored stops could
    // have silenced.
    manager->Play("SoundEffect/steam");
    Settle();
    manager->SetMute(true);
    EXPECT_EQ(PreferencesStore::Default().GetInt("MUTE_KEY", -1), 0);

    GameObject& fan = GameObject::Create("Fan");
    manager->Play("SoundEffect/Click");
    manager->PlayAtTransform(&fan.GetTransform(), "SoundEffect/ventilator", true);
    // The muted call returns before it touches the object, so not even an idle source is added.
    EXPECT_EQ(fan.GetComponent<AudioSource>(), nullptr);
    manager->Stop("SoundEffect/steam");
    manager->StopAllSound();
    Settle();
    // Checked after Settle(), so a load that the muted calls had queued would have shown up here.
    EXPECT_EQ(null->Played(), std::vector<std::string>{"steam"});
    EXPECT_TRUE(manager->Audio2DInUsed()[0]->isPlaying()) << "sounds already playing go on";
}

TEST_F(AudioManagerTest, FlatSoundsPlayOnPooledPlayersUnderTheManager) {
    manager->Play("SoundEffect/Click", Play2DSoundParam(0.7f));
    Settle();
    ASSERT_EQ(manager->Audio2DInUsed().size(), 1u);
    AudioManager::AudioSource2DObj* player = manager->Audio2DInUsed()[0];
    EXPECT_EQ(player->GetGameObject()->Name(), "AudioSource");
    EXPECT_EQ(player->GetGameObject()->ParentObject(), &manager->GetGameObject());
    // Play() puts "Audio/" before the name it is given. The player keeps that full path, while the
    // clip name is only its last part.
    EXPECT_EQ(player->Path(), "Audio/SoundEffect/Click");
    EXPECT_EQ(player->ClipName(), "Click");
    EXPECT_TRUE(player->IsPlayingClip("Audio/SoundEffect/Click"));
    EXPECT_FLOAT_EQ(player->GetAudioSource()->Volume(), 0.7f);
    EXPECT_EQ(player->GetAudioSource()->SpatialBlend(), 0.0f);
    EXPECT_EQ(null->PlayCount("Click"), 1);

    // Sequential sounds reuse the one player; the cached clip starts in the same call.
    for (int i = 0; i < 3; ++i) {
        // Lets the sound end first. A player that is still playing is not reused, and the next
        // call would create a second one.
        PlayOut();
        manager->Play("SoundEffect/Click");
        ASSERT_EQ(manager->Audio2DInUsed().size(), 1u);
        EXPECT_TRUE(manager->Audio2DInUsed()[0]->isPlaying());
    }
    // countAll covers players in use as well as idle ones, so 1 proves that none was created
    // during the loop.
    EXPECT_EQ(manager->Audio2DPool().countAll(), 1);
    EXPECT_EQ(manager->Audio2DInUsed().size(), 1u);
    // One play before the loop and three inside it.
    EXPECT_EQ(null->PlayCount("Click"), 4);
    EXPECT_FLOAT_EQ(player->GetAudioSource()->Volume(), 0.7f) << "no parameter leaves the volume";
}

TEST_F(AudioManagerTest, TwoPlaysInOneFrameLoadTheClipOnceAndPlayItOnTwoPlayers) {
    // With the clip cached, both calls would start at once and there would be no shared load to
    // observe.
    Uncache("Audio/SoundEffect/mailbox");
    manager->Play("SoundEffect/mailbox");
    manager->Play("SoundEffect/mailbox");
    EXPECT_TRUE(manager->Audio2DInUsed().empty()) << "nothing plays before the clip is there";
    // The single load may be running or still queued, so both counts are added.
    EXPECT_EQ(ResourcesManager::Instance()->LoadingTasks().size() +
                  ResourcesManager::Instance()->WaitingCount(),
              1u)
        << "one load for both";
    Settle();
    // Sharing the load does not merge the requests: each one still gets its own player.
    ASSERT_EQ(manager->Audio2DInUsed().size(), 2u);
    EXPECT_EQ(manager->Audio2DPool().countAll(), 2);
    EXPECT_EQ(manager->Audio2DInUsed()[0]->GetAudioSource()->Clip(),
              manager->Audio2DInUsed()[1]->GetAudioSource()->Clip())
        << "loaded once";
    EXPECT_EQ(null->PlayingCount(), 2);
}

TEST_F(AudioManagerTest, AWarmedClipIsDecodedBeforeItsFirstPlayAndIsTheOneThatPlays) {
    Uncache("Audio/SoundEffect/mailbox");
    // The returned pointer is dropped at the end of the statement, so the weak pointer stays alive
    // only if someone else holds the clip. It expires here, which shows that Resources itself does
    // not keep it.
    const std::weak_ptr<engine::Asset> cold =
        engine::Resources::Load(typeid(engine::AudioClip), "Audio/SoundEffect/mailbox");
    ASSERT_TRUE(cold.expired()) << "nobody holds the clip yet";

    // Warming twice covers a repeated request for the same clip.
    manager->Warm("SoundEffect/mailbox");
    manager->Warm("SoundEffect/mailbox");
    // Waits for the decoding without running a frame, so the warmed clip does not depend on the
    // queue's per-frame work.
    engine::Resources::WaitForIdle();
    const std::weak_ptr<engine::Asset> warm =
        engine::Resources::Load(typeid(engine::AudioClip), "Audio/SoundEffect/mailbox");
    ASSERT_FALSE(warm.expired()) << "the manager keeps the decoded clip";
    EXPECT_TRUE(manager->Audio2DInUsed().empty()) << "warming plays nothing";

    manager->Play("SoundEffect/mailbox");
    Settle();
    ASSERT_EQ(manager->Audio2DInUsed().size(), 1u);
    // The same object, not just the same name: a second decode would give a different pointer.
    EXPECT_EQ(manager->Audio2DInUsed()[0]->GetAudioSource()->Clip(), warm.lock());
}

TEST_F(AudioManagerTest, APausedSoundIsRecycledWhenAnotherFlatSoundIsRequested) {
    manager->Play("SoundEffect/level_done");
    Settle();
    // The pointer is kept for the comparisons below; the pool hands out the same object again.
    AudioManager::AudioSource2DObj* paused = manager->Audio2DInUsed()[0];
    // A paused player reports that it is not playing, which is what makes it free for the next
    // flat sound.
    manager->PauseAllSound();
    EXPECT_FALSE(paused->isPlaying());

    manager->Play("SoundEffect/Click");
    Settle();
    ASSERT_EQ(manager->Audio2DInUsed().size(), 1u);
    EXPECT_EQ(manager->Audio2DInUsed()[0], paused) << "the recycled player is handed out again";
    EXPECT_EQ(paused->ClipName(), "Click");
    // Must not bring back level_done: its player now holds Click, so the play count stays at 1 and
    // one voice sounds.
    manager->UnPauseAllSound();
    EXPECT_EQ(null->PlayCount("level_done"), 1);
    EXPECT_EQ(null->PlayingCount(), 1);

    // A recycled player that is not handed out again sits inactive without its clip.
    manager->Play("SoundEffect/steam");
    Settle();
    ASSERT_EQ(manager->Audio2DInUsed().size(), 2u);
    // New players are appended, so the one that took steam is the second.
    AudioManager::AudioSource2DObj* steam = manager->Audio2DInUsed()[1];
    manager->PauseAllSound();
    manager->Play("SoundEffect/microwave");
    Settle();
    ASSERT_EQ(manager->Audio2DInUsed().size(), 1u);
    // Both players are paused and recycled, and either may be handed out for the microwave. The
    // other one is the idle player to inspect.
    AudioManager::AudioSource2DObj* idle = manager->Audio2DInUsed()[0] == steam ? paused : steam;
    EXPECT_FALSE(idle->GetGameObject()->ActiveSelf());
    EXPECT_EQ(idle->ClipName(), "");
    EXPECT_EQ(manager->Audio2DPool().countAll(), 2);
    // Two players exist and one is in use, which leaves one inactive.
    EXPECT_EQ(manager->Audio2DPool().countInactive(), 1);
}

TEST_F(AudioManagerTest, StopSilencesExactlyThePlayersOfThatPath) {
    GameObject& lamp = GameObject::Create("Lamp");
    manager->Play("SoundEffect/steam");
    manager->Play("SoundEffect/steam");
    manager->Play("SoundEffect/level_done");
    manager->PlayAtTransform(&lamp.GetTransform(), "SoundEffect/steam");
    Settle();
    manager->Stop("SoundEffect/steam");

    const auto& inUse = manager->Audio2DInUsed();
    // Stopped players stay in the list, so it still counts three. They are collected when the next
    // flat sound is requested.
    ASSERT_EQ(inUse.size(), 3u);
    // Loads finish in their own order, so players are told apart by their path.
    for (const AudioManager::AudioSource2DObj* player : inUse) {
        EXPECT_EQ(player->isPlaying(), player->Path() == "Audio/SoundEffect/level_done") << player->Path();
    }
    EXPECT_TRUE(lamp.GetComponent<AudioSource>()->IsPlaying()) << "3D sounds are not affected";

    // A positional sound is stopped through its transform, not through its path.
    manager->Stop3D(&lamp.GetTransform());
    EXPECT_FALSE(lamp.GetComponent<AudioSource>()->IsPlaying());
}

TEST_F(AudioManagerTest, FiftyPlayersInUseAreReportedButTheSoundStillPlays) {
    for (int i = 0; i < 50; ++i) {
        manager->Play("SoundEffect/level_done");
    }
    Settle();
    // The limit is tested before a player is added. The fiftieth sound still finds 49 in use, so
    // nothing is logged yet.
    EXPECT_EQ(log.Count(LogLevel::Error, "Audio2D num reach Max!!!"), 0);
    manager->Play("SoundEffect/level_done");
    manager->Play("SoundEffect/level_done");
    // The number at the end is the count before the new player joins: 50 for the first extra
    // sound, 51 for the second. The limit is only reported, so 52 end up playing.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Audio2D num reach Max!!!50"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Audio2D num reach Max!!!51"));
    EXPECT_EQ(manager->Audio2DInUsed().size(), 52u);
    EXPECT_EQ(null->PlayingCount(), 52);
}

TEST_F(AudioManagerTest, AGivenSourceHoldingTheClipPlaysItselfInsteadOfAPooledPlayer) {
    GameObject& bottle = GameObject::Create("Bottle");
    AudioSource& own = bottle.AddComponent<AudioSource>();
    // The clip is read from its file and not through the resource queue, and Play() still
    // recognises it as the requested sound.
    own.SetClip(engine::AudioClip::FromFile(std::string(UPRIGHT_SOURCE_DIR) +
                                            "/assets/Resources/Audio/PCM/bottle_jump.wav"));
    manager->Play("PCM/bottle_jump", Play2DSoundParam(0.4f), &own);
    // Checked without Settle(), because the source already holds its clip and nothing has to be
    // loaded.
    EXPECT_TRUE(own.IsPlaying());
    EXPECT_FLOAT_EQ(own.Volume(), 0.4f);
    EXPECT_TRUE(manager->Audio2DInUsed().empty());

    // A source without a clip (or with another clip) does not take the sound: a pooled player does.
    AudioSource& empty = GameObject::Create("Other").AddComponent<AudioSource>();
    manager->Play("PCM/bottle_jump", std::nullopt, &empty);
    Settle();
    EXPECT_FALSE(empty.IsPlaying());
    EXPECT_EQ(manager->Audio2DInUsed().size(), 1u);
}

TEST_F(AudioManagerTest, PositionalSoundsPlayFromTheirObjectWithTheirDistance) {
    GameObject& finish = GameObject::Create("Finish");
    // The listener's object is left at its starting position, so the x coordinate alone sets the
    // distance of 10.
    finish.GetTransform().SetPosition({10, 0, 0});
    engine::AudioListener& ears = GameObject::Create("Camera").AddComponent<engine::AudioListener>();
    manager->SetListener(&ears);
    EXPECT_EQ(manager->Listener(), &ears);

    Play3DSoundParam param;
    param.trans = &finish.GetTransform();
    param.name = "SoundEffect/level_done";
    param.maxDistance = 20;
    param.volume = 0.6f;
    param.ignoreListenerVolume = true;
    manager->PlayAtTransform(param);
    Settle();

    AudioSource* source = finish.GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr) << "a source is added to the object";
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->ClipName(), "level_done");
    EXPECT_EQ(source->SpatialBlend(), 1.0f);
    EXPECT_EQ(source->MinDistance(), 0.0f);
    EXPECT_EQ(source->MaxDistance(), 20.0f);
    EXPECT_EQ(source->RolloffMode(), engine::AudioRolloffMode::Linear);
    EXPECT_FALSE(source->Loop());
    EXPECT_FLOAT_EQ(source->Volume(), 0.6f);
    EXPECT_TRUE(manager->Audio2DInUsed().empty());
    // The voice is inspected after a frame has passed, when the source's position and distance
    // have reached the device.
    Frames(1);
    const auto* voice = null->Find(1);
    ASSERT_NE(voice, nullptr);
    EXPECT_TRUE(voice->positional);
    EXPECT_EQ(voice->position, Vector3(10, 0, 0));
    // Linear rolloff from 0 to 20 leaves 1 - 10/20 = 0.5 at distance 10, and 0.5 times the volume
    // of 0.6 is 0.3.
    EXPECT_NEAR(voice->gain, 0.3f, 1e-5) << "halfway to maxDistance at volume 0.6";

    // The same clip again restarts it at once, keeping the volume it has.
    source->SetVolume(0.2f);
    manager->PlayAtTransform(&finish.GetTransform(), "SoundEffect/level_done", true, 8);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_TRUE(source->Loop());
    EXPECT_EQ(source->MaxDistance(), 8.0f);
    EXPECT_FLOAT_EQ(source->Volume(), 0.2f);
    // The second play reaches the device even though the first was still running, so the clip is
    // restarted and not left to go on.
    EXPECT_EQ(null->PlayCount("level_done"), 2);

    // The calls for all sounds also reach positional sources, which are not in the list of flat
    // players.
    manager->PauseAllSound();
    EXPECT_FALSE(source->IsPlaying());
    manager->UnPauseAllSound();
    EXPECT_TRUE(source->IsPlaying());
    manager->StopAllSound();
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioManagerTest, DestroyedPositionalSourcesAreDroppedFromTheWalks) {
    GameObject& cleaner = GameObject::Create("Cleaner");
    GameObject& fan = GameObject::Create("Fan");
    manager->PlayAtTransform(&cleaner.GetTransform(), "Stream/vacuum_edited", true);
    manager->PlayAtTransform(&fan.GetTransform(), "SoundEffect/ventilator", true);
    Settle();
    // The manager has already started a sound on this object, and its source disappears without
    // the manager being told. The next two calls must skip it and still reach the fan.
    engine::DestroyImmediate(&cleaner);
    manager->PauseAllSound();
    manager->SetAllSoundMute(true);
    EXPECT_TRUE(fan.GetComponent<AudioSource>()->IsPaused());
    EXPECT_TRUE(fan.GetComponent<AudioSource>()->Mute());
}

TEST_F(AudioManagerTest, BadNamesAndMissingClipsAreLoggedAndPlayNothing) {
    struct Case {
        std::function<void()> call;
        std::vector<std::string> errors;
    };
    const Case cases[] = {
        {[&] { manager->Play(""); }, {"Audio Error: audio name equals empty", "Audio error: Audio/"}},
        {[&] { manager->Play("SoundEffect/no_such_sound"); },
         {"Audio error: Audio/SoundEffect/no_such_sound"}},
        {[&] { manager->PlayAtTransform(&GameObject::Create("Prop").GetTransform(), "SoundEffect/nothing"); },
         {"Audio error: Audio/SoundEffect/nothing"}},
        {[&] { manager->PlayAtTransform(nullptr, "SoundEffect/steam"); },
         {"Audio error: Audio/SoundEffect/steam"}},
        {[&] { manager->PlaySync("Audio/SoundEffect/absent"); }, {"Audio error: Audio/SoundEffect/absent"}},
        // The prop is gone by the time its clip arrives.
        {[&] {
             // Forces a real load, so that the object can be destroyed while the clip is still on
             // its way. A cached clip would start inside the call.
             Uncache("Audio/SoundEffect/garbage_can");
             GameObject& can = GameObject::Create("Can");
             manager->PlayAtTransform(&can.GetTransform(), "SoundEffect/garbage_can");
             engine::DestroyImmediate(&can);
         },
         {"Audio error: Audio/SoundEffect/garbage_can"}},
    };
    for (const Case& c : cases) {
        // Two cases can log the same kind of message, so each starts with an empty log.
        log.Clear();
        c.call();
        // A missing clip is reported when its load ends, not in the call, so the errors are read
        // after the queue is empty.
        Settle();
        for (const std::string& error : c.errors) {
            EXPECT_TRUE(log.Contains(LogLevel::Error, error)) << error;
        }
    }
    // Counted over all the cases together: none of them may have started a voice.
    EXPECT_EQ(null->PlayCount(), 0);
    EXPECT_TRUE(manager->Audio2DInUsed().empty());
}

TEST_F(AudioManagerTest, PlayersWhoseObjectsWereDestroyedAreRebuiltBeforeReuse) {
    manager->PlaySync("Audio/SoundEffect/Click");
    ASSERT_EQ(manager->Audio2DInUsed().size(), 1u);
    engine::Destroy(manager->Audio2DInUsed()[0]->GetGameObject());
    // Destroy takes effect with the frame, while the manager's list still holds the player that
    // lost its object.
    Frames(1);
    manager->PlaySync("Audio/SoundEffect/Click");
    // The player without an object is not left in the list beside the new one.
    ASSERT_EQ(manager->Audio2DInUsed().size(), 1u);
    ASSERT_NE(manager->Audio2DInUsed()[0]->GetAudioSource(), nullptr);
    EXPECT_TRUE(manager->Audio2DInUsed()[0]->isPlaying());
    EXPECT_EQ(null->PlayCount("Click"), 2);
}

TEST_F(AudioManagerTest, PlaySyncTakesTheFullPath) {
    // Loads and starts in the same call, so no Settle() is needed. Unlike Play(), it puts no
    // "Audio/" before the path.
    manager->PlaySync("Audio/SoundEffect/Click");
    ASSERT_EQ(manager->Audio2DInUsed().size(), 1u);
    EXPECT_EQ(manager->Audio2DInUsed()[0]->Path(), "Audio/SoundEffect/Click");
    EXPECT_EQ(null->PlayCount("Click"), 1);
}

TEST_F(AudioManagerTest, GameMuteAndListenerFollowTheSwitch) {
    manager->SetGameMute(true);
    EXPECT_EQ(engine::AudioListener::Volume(), 0.0f);
    // The listener's volume is passed on to the device as well, so it silences everything without
    // touching single sources.
    EXPECT_EQ(null->ListenerGain(), 0.0f);
    manager->SetGameMute(false);
    EXPECT_EQ(null->ListenerGain(), 1.0f);

    manager->SetMute(true);
    // InitListener sets the gain from the stored switch: 0 while muted, 1 otherwise.
    manager->InitListener();
    EXPECT_EQ(null->ListenerGain(), 0.0f);
    manager->SetMute(false);
    manager->InitListener();
    EXPECT_EQ(null->ListenerGain(), 1.0f);
}

TEST_F(AudioManagerTest, SourceMuteReachesTheBackgroundMusicAndEverySound) {
    // Finding nothing is not remembered: the next call looks again and finds the object created in
    // between.
    EXPECT_EQ(manager->BgAudioSource(), nullptr);
    GameObject& music = GameObject::Create("BgAudio");
    AudioSource& bg = music.AddComponent<AudioSource>();
    EXPECT_EQ(manager->BgAudioSource(), &bg);

    GameObject& car = GameObject::Create("Car");
    manager->Play("SoundEffect/police_car");
    manager->PlayAtTransform(&car.GetTransform(), "SoundEffect/monster_truck");
    Settle();
    // Covers the music, the flat players and the positional sources in one call.
    manager->SetAudioSourceMute(true);
    EXPECT_TRUE(bg.Mute());
    EXPECT_TRUE(manager->Audio2DInUsed()[0]->GetAudioSource()->Mute());
    EXPECT_TRUE(car.GetComponent<AudioSource>()->Mute());
    manager->SetAllSoundMute(false);
    EXPECT_TRUE(bg.Mute()) << "SetAllSoundMute leaves the music alone";
    EXPECT_FALSE(car.GetComponent<AudioSource>()->Mute());

    // A destroyed music object is looked up again.
    engine::DestroyImmediate(&music);
    // The source found earlier is gone, so the answer must be null and not the old pointer.
    EXPECT_EQ(manager->BgAudioSource(), nullptr);
}

} // namespace
} // namespace upright
