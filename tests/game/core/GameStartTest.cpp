/*
 * Boots the game in a headless runner by adding a GameStart component to a scene object and
 * running a few frames. One test compares the managers' log lines with the registry, and the other
 * follows a low memory signal from the host queue to an observer. Managers, configuration, host
 * signals and paths are static state, so the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/LogCapture.h"
#include "engine/host/HostSignalSystem.h"
#include "engine/host/HostSignals.h"
#include "engine/platform/Paths.h"
#include "game/core/CoreUtils.h"
#include "game/core/GameStart.h"
#include "game/core/ManagerSystem.h"
#include "game/core/MemoryObserver.h"
#include "tests/support/TestSupport.h"

namespace upright {
namespace {

struct LowMemoryWatcher {
    int warnings = 0;
    void OnMemoryWarning() { ++warnings; }
};

class GameStartTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so the temporary directory already exists when
    // its path is set. The frame rate starts at 30 so that the later check for 60 shows that the
    // boot changed it.
    GameStartTest() {
        engine::Paths::SetAssetsRoot(std::string(UPRIGHT_SOURCE_DIR) + "/assets");
        engine::Paths::SetPersistentDataPath(data.Path());
        ManagerSystem::ResetForTests();
        CoreUtils::ResetForTests();
        engine::HostSignals::Reset();
        engine::Screen::SetTargetFrameRate(30);
    }
    // The scene is emptied first, while the runner, log and directory still exist and the paths
    // are still set.
    ~GameStartTest() override {
        runner.GetRuntime().GetScene().DestroyAll();
        engine::HostSignals::Reset();
        engine::Paths::ResetSettings();
    }

    engine::test::TempDir data;
    engine::LogCapture log;
    engine::HeadlessRunner runner{1'700'000'000'000};
};

TEST_F(GameStartTest, BootInitialisesEachManagerOnceInRegistryOrderWithoutErrors) {
    engine::GameObject::Create("GameStart").AddComponent<GameStart>();
    // Already set once the component is added, before any frame has run.
    EXPECT_EQ(engine::Screen::TargetFrameRate(), 60);
    runner.Run(5, -1);

    std::vector<std::string> expected;
    // The expected lines come from the registry itself, so a newly registered manager is covered
    // without editing the test.
    for (const auto& entry : ManagerSystem::Registrations()) {
        expected.push_back("ManagerSystem: " + entry.name + " initialised");
    }
    std::vector<std::string> initialised;
    for (const auto& line : log.Texts(engine::LogLevel::Info)) {
        // rfind with position 0 can match only at the start, which makes this a prefix test.
        if (line.rfind("ManagerSystem: ", 0) == 0) {
            initialised.push_back(line);
        }
    }
    // Comparing whole lists covers order, omissions and repeats at once.
    EXPECT_EQ(initialised, expected);
    EXPECT_EQ(ManagerSystem::Managers().size(), expected.size());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "CoreUtils: read Config/Appconfig"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "CoreUtils: read AppConfig.json"));
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "GameStart: boot done"), 1);
    // The streamed part is evaluated only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

TEST_F(GameStartTest, LowMemorySignalReachesTheMemoryObservers) {
    // The runtime is given the address of this local, so it must be taken out again before the
    // test returns.
    engine::HostSignalSystem signals;
    runner.GetRuntime().AddSystem(&signals);
    engine::GameObject::Create("GameStart").AddComponent<GameStart>();
    LowMemoryWatcher watcher;
    MemoryObserver::RegisterMemoryObserver(
        MemoryObserver::Callback(&watcher, &LowMemoryWatcher::OnMemoryWarning));
    runner.Run(1, -1);
    EXPECT_EQ(watcher.warnings, 0);
    engine::HostSignals::PostLowMemory();
    runner.Run(2, -1);
    // Two frames were run after one post, so a count of 1 also shows that the signal is not
    // delivered again.
    EXPECT_EQ(watcher.warnings, 1);
    MemoryObserver::RemoveMemoryObserver(
        MemoryObserver::Callback(&watcher, &LowMemoryWatcher::OnMemoryWarning));
    runner.GetRuntime().RemoveSystem(&signals);
}

} // namespace
} // namespace upright
