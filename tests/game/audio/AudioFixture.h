#pragma once
// A runtime with the null audio device, a preference store in a temp folder, the resource queue running on
// a scene object of the test, and an AudioManager placed by hand (ComponentSingleton::Instance answers null
// for good once one test's manager is destroyed).
#include "engine/assets/Resources.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/platform/Paths.h"
#include "engine/platform/PreferencesStore.h"
#include "game/audio/AudioManager.h"
#include "game/data/ResourcesManager.h"
#include "tests/support/RuntimeFixture.h"
#include "tests/support/TestSupport.h"

namespace upright::test {

// Hosts the resource queue's dispatcher for one test.
class LoadingHost : public engine::Component {};

class AudioFixture : public engine::test::RuntimeFixture {
protected:
    AudioFixture() {
        engine::Paths::SetPersistentDataPath(prefsDir.Path());
        engine::PreferencesStore::ResetDefault();
        auto device = std::make_unique<engine::NullAudioDevice>();
        null = device.get();
        audio = std::make_unique<engine::AudioSystem>(std::move(device), &runtime);
        ResourcesManager::Instance()->InitOn(
            engine::GameObject::Create("Loader").AddComponent<LoadingHost>());
        manager = &engine::GameObject::Create("AudioManager").AddComponent<AudioManager>();
    }
    ~AudioFixture() override {
        engine::AudioListener::SetVolume(1);
        engine::PreferencesStore::ResetDefault();
        engine::Paths::SetPersistentDataPath({});
    }

    // Runs frames until the resource queue has nothing left to load (the loads themselves are awaited
    // between frames, so this never depends on the machine's speed).
    void Settle() {
        ResourcesManager& resources = *ResourcesManager::Instance();
        for (int i = 0; i < 600 && (!resources.LoadingTasks().empty() || resources.WaitingCount() > 0); ++i) {
            engine::Resources::WaitForIdle();
            Frames(1);
        }
        ASSERT_TRUE(resources.LoadingTasks().empty());
    }
    // Makes the next request of a clip load it again.
    static void Uncache(const std::string& path) { ResourcesManager::Instance()->RemoveFromCache(path); }

    // Runs frames until no voice plays (at most the given seconds).
    void PlayOut(double seconds = 3) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && null->PlayingCount() > 0; ++i) {
            Frames(1);
        }
    }

    engine::test::TempDir prefsDir;
    engine::NullAudioDevice* null = nullptr;
    std::unique_ptr<engine::AudioSystem> audio;
    AudioManager* manager = nullptr;
};

} // namespace upright::test
