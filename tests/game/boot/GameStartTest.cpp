/*
 * Boots the game headlessly and judges the result by the captured log, the managers and the scene.
 * The fixture resets the static state of the game and the host signals before each test, since it
 * would otherwise carry over from the last boot. A test then adds a GameStart component to a new
 * object and steps frames, through RunLoading where loads must have landed. Whatever a test wants
 * boot to find, such as a stored language or another asset root, has to be in place before that
 * component is added.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <filesystem>
#include <fstream>

#include "engine/app/HeadlessRunner.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/LogCapture.h"
#include "engine/host/HostSignalSystem.h"
#include "engine/host/HostSignals.h"
#include "engine/platform/Paths.h"
#include "engine/platform/PreferencesStore.h"
#include "game/boot/GameStart.h"
#include "game/boot/ManagerSystem.h"
#include "game/core/CoreUtils.h"
#include "game/core/MemoryObserver.h"
#include "game/core/SceneUtils.h"
#include "game/data/ResourceItem.h"
#include "game/data/ResourcesManager.h"
#include "game/data/TextUtility.h"
#include "game/platform/NativeCallback.h"
#include "tests/support/TestSupport.h"

namespace upright {
namespace {

// Counts its calls. A callback names it by address, so it has to be removed from the observers
// before it goes out of scope.
struct LowMemoryWatcher {
    int warnings = 0;
    void OnMemoryWarning() { ++warnings; }
};

// Owns its runner instead of taking the runtime from a shared fixture, so each test boots in a
// runtime of its own.
class GameStartTest : public ::testing::Test {
protected:
    GameStartTest() {
        engine::Paths::SetAssetsRoot(std::string(UPRIGHT_SOURCE_DIR) + "/assets");
        engine::Paths::SetPersistentDataPath(data.Path());
        ManagerSystem::ResetForTests();
        CoreUtils::ResetForTests();
        SceneUtils::ResetForTests();
        NativeCallback::ResetForTests();
        engine::HostSignals::Reset();
        // Starts from a rate other than the 60 that boot sets, so the boot test cannot pass on a
        // value left by an earlier test.
        engine::Screen::SetTargetFrameRate(30);
    }
    ~GameStartTest() override {
        // Objects go first, while the paths, the log and the runner they may use during teardown
        // still stand.
        runner.GetRuntime().GetScene().DestroyAll();
        engine::HostSignals::Reset();
        engine::Paths::ResetSettings();
    }

    // Frames with the resource worker caught up after each, so loads land on a known frame.
    void RunLoading(int frames) {
        // Waiting after each frame, not once at the end, means every frame starts with what the
        // one before it asked for already loaded.
        for (int i = 0; i < frames; ++i) {
            runner.Run(1, -1);
            engine::Resources::WaitForIdle();
        }
    }

    // Order matters: the runner is built last and destroyed first, so the log is listening and the
    // data folder exists for as long as it lives.
    engine::test::TempDir data;
    engine::LogCapture log;
    engine::HeadlessRunner runner{1'700'000'000'000};
};

TEST_F(GameStartTest, BootInitialisesEachManagerOnceInRegistryOrderWithoutErrors) {
    engine::GameObject::Create("GameStart").AddComponent<GameStart>();
    // Checked before any frame has run, so adding the component must already have set the rate.
    EXPECT_EQ(engine::Screen::TargetFrameRate(), 60);
    RunLoading(5);

    std::vector<std::string> expected;
    // Built from the registry itself, so a newly registered manager needs no change here.
    for (const auto& entry : ManagerSystem::Registrations()) {
        expected.push_back("ManagerSystem: " + entry.name + " initialised");
    }
    std::vector<std::string> initialised;
    for (const auto& line : log.Texts(engine::LogLevel::Info)) {
        // Searching from position 0 only makes this a prefix test. Any other info line starting
        // with "ManagerSystem: " would also be collected and break the comparison below.
        if (line.rfind("ManagerSystem: ", 0) == 0) {
            initialised.push_back(line);
        }
    }
    // Comparing whole lists catches a missing, a repeated and a misplaced manager alike.
    EXPECT_EQ(initialised, expected);
    EXPECT_EQ(ManagerSystem::Managers().size(), expected.size());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "CoreUtils: read Config/Appconfig"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "CoreUtils: read AppConfig.json"));
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "GameStart: boot done"), 1);
    // The message is streamed only when the check fails, and then the list has an entry, so
    // front() is not called on an empty one.
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();

    // The two sounds went into the resource cache.
    for (const char* path : {"Audio/PCM/bottle_jump", "Audio/Stream/tv"}) {
        const auto item = ResourcesManager::Instance()->CachedItem(path);
        ASSERT_NE(item, nullptr) << path;
        EXPECT_NE(item->Resource(), nullptr) << path;
    }
}

TEST_F(GameStartTest, AStoredLanguageTheGameDoesNotKnowStillBootsInTheDefault) {
    // Written by a newer version or by hand; the menu's language check used to throw on it mid-boot.
    engine::PreferencesStore::Default().SetString(CoreUtils::KEY_LANGUAGE, "Esperanto");
    engine::GameObject::Create("GameStart").AddComponent<GameStart>();
    RunLoading(5);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "GameStart: boot done"), 1);
    EXPECT_EQ(ManagerSystem::Managers().size(), ManagerSystem::Registrations().size());
    EXPECT_EQ(CoreUtils::GetSystemLanguage(), SystemLanguage::English);
    const std::vector<std::string> errors = log.Errors();
    ASSERT_EQ(errors.size(), 1u) << errors.front();
    EXPECT_NE(errors.front().find("stored language \"Esperanto\" is not a language name"), std::string::npos)
        << errors.front();
}

#if !__has_include("game/ui/UIUtility.h")
// Built only while game/ui/UIUtility.h does not exist; in that case the quit question shows up as
// a log line that can be counted.
TEST_F(GameStartTest, EachBackKeyPressAsksTheQuitQuestion) {
    engine::GameObject::Create("GameStart").AddComponent<GameStart>();
    RunLoading(2);
    // Each press takes two steps, one with the key down and one with it up. Without the release
    // the second pass would feed a key that is already held, not a new press.
    for (int press = 0; press < 2; ++press) {
        engine::Input::BeginFrame();
        engine::Input::FeedKey(engine::Key::Escape, true);
        runner.GetRuntime().Step(1.0 / 60.0);
        engine::Input::BeginFrame();
        engine::Input::FeedKey(engine::Key::Escape, false);
        runner.GetRuntime().Step(1.0 / 60.0);
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "GameStart: back key, \"" + TextUtility::GetText(38) + "\""),
              2);
    // The expected line above is built from the same lookup, so an empty text would match itself
    // there; this check rules that out.
    EXPECT_FALSE(TextUtility::GetText(38).empty());
    // Key state is static and the fixture does not reset it.
    engine::Input::Reset();
}
#endif

TEST_F(GameStartTest, WaterTemplateReplacesTheStaticWater) {
    // A package of our own: the shipped configuration and a water template.
    const auto assets = data.Path() / "assets";
    std::filesystem::create_directories(assets / "Resources/Config");
    std::filesystem::create_directories(assets / "StreamingAssets");
    std::filesystem::create_directories(assets / "Resources/Prefab/Environent/Water");
    const std::filesystem::path shipped = std::string(UPRIGHT_SOURCE_DIR) + "/assets";
    std::filesystem::copy_file(shipped / "Resources/Config/Appconfig.json",
                               assets / "Resources/Config/Appconfig.json");
    std::filesystem::copy_file(shipped / "StreamingAssets/AppConfig.json",
                               assets / "StreamingAssets/AppConfig.json");
    // The position is deliberately not zero: the check for a local position of (0, 0, 0) then
    // proves that boot moved the water onto its holder.
    std::ofstream(assets / "Resources/Prefab/Environent/Water/MeshWaterPerformance.json")
        << R"({"name": "Water", "components": [{"type": "Transform", "position": [4, 5, 6]}]})";
    engine::Paths::SetAssetsRoot(assets);
    // The root has just changed, so anything cached from the shipped assets must not answer for
    // the new package.
    engine::Resources::ClearCache();

    engine::GameObject::Create("StaticWater");
    auto& holder = engine::GameObject::Create("MeshWaterPerformance");
    engine::GameObject::Create("GameStart").AddComponent<GameStart>();
    // A second boot in the same scene (the boot object placed twice) must not lay a second water.
    engine::GameObject::Create("GameStart").AddComponent<GameStart>();
    RunLoading(10);

    EXPECT_EQ(engine::GameObject::Find("StaticWater"), nullptr);
    engine::GameObject* water = holder.FindChild("Water");
    ASSERT_NE(water, nullptr);
    EXPECT_EQ(water->GetTransform().LocalPosition(), engine::Vector3(0, 0, 0));
    // Two boots ran, so a second water would make this 2.
    EXPECT_EQ(holder.GetTransform().ChildCount(), 1);
    // The fixture's teardown leaves the cache alone, so templates from this temporary package are
    // dropped here.
    engine::Resources::ClearCache();
}

TEST_F(GameStartTest, LowMemorySignalReachesTheMemoryObservers) {
    engine::HostSignalSystem signals;
    runner.GetRuntime().AddSystem(&signals);
    engine::GameObject::Create("GameStart").AddComponent<GameStart>();
    LowMemoryWatcher watcher;
    MemoryObserver::RegisterMemoryObserver(
        MemoryObserver::Callback(&watcher, &LowMemoryWatcher::OnMemoryWarning));
    runner.Run(1, -1);
    // Sets the baseline: boot and an ordinary frame raise no warning, so the one counted later
    // comes from the posted signal.
    EXPECT_EQ(watcher.warnings, 0);
    engine::HostSignals::PostLowMemory();
    runner.Run(2, -1);
    EXPECT_EQ(watcher.warnings, 1);
    MemoryObserver::RemoveMemoryObserver(
        MemoryObserver::Callback(&watcher, &LowMemoryWatcher::OnMemoryWarning));
    // The system lives on this function's stack, so the runtime must let go of it before the test
    // returns.
    runner.GetRuntime().RemoveSystem(&signals);
}

} // namespace
} // namespace upright
