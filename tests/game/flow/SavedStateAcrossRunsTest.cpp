// Saved state across two separate processes of this test program: the first run spends stamina and saves
// a level; the second starts with its clock one hour later and catches up.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"
#include "engine/platform/PreferencesStore.h"
#include "game/flow/CryptoPrefs.h"
#include "game/flow/GameDataManager.h"
#include "tests/support/TestSupport.h"

extern char** environ;

namespace upright {
namespace {

constexpr std::int64_t FIRST_RUN_MS = 1'750'000'000'000;
constexpr std::int64_t ONE_HOUR_MS = 3'600'000;

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Runs this program again as one game run: its own process, store in dataDir, clock at unixMs.
int RunChild(const std::filesystem::path& dataDir, const std::string& action, std::int64_t unixMs,
             const std::filesystem::path& result) {
    std::vector<std::string> env;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        env.emplace_back(*entry);
    }
    env.push_back("UPRIGHT_DATA_DIR=" + dataDir.string());
    env.push_back("UPRIGHT_RUN_ACTION=" + action);
    env.push_back("UPRIGHT_RUN_CLOCK_MS=" + std::to_string(unixMs));
    env.push_back("UPRIGHT_RUN_RESULT=" + result.string());
    std::vector<char*> envp;
    for (auto& entry : env) {
        envp.push_back(entry.data());
    }
    envp.push_back(nullptr);
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string filter = "--gtest_filter=SavedStateAcrossRuns.DISABLED_OneRun";
    std::string disabled = "--gtest_also_run_disabled_tests";
    char* argv[] = {self.data(), filter.data(), disabled.data(), nullptr};
    // The run's own test output goes to a log beside its result, shown only when it fails.
    const std::string logPath = result.string() + ".log";
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, self.c_str(), &files, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) {
        return -1;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (code != 0) {
        std::ifstream log(logPath);
        std::cerr << log.rdbuf();
    }
    return code;
}

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// One game run, started by RunChild: boot catch-up, then spend or report.
TEST(SavedStateAcrossRuns, DISABLED_OneRun) {
    const std::string action = Env("UPRIGHT_RUN_ACTION");
    ASSERT_FALSE(action.empty()) << "run through SavedStateAcrossRuns.TwoProcesses";
    engine::Runtime runtime(std::make_unique<engine::VirtualClock>(std::stoll(Env("UPRIGHT_RUN_CLOCK_MS"))));
    GameDataManager data;
    data.Init();
    if (action == "spend") {
        data.SetVit(data.Vit() - 100);
        data.SaveLevel(1);
        runtime.RunFor(3.0); // a few seconds of play before quitting
    }
    std::ofstream(Env("UPRIGHT_RUN_RESULT")) << data.Vit() << " " << data.CurRecordLevel();
    engine::PreferencesStore::ResetDefault();
}

TEST(SavedStateAcrossRuns, TwoProcesses) {
    engine::test::TempDir dir;
    const auto data = dir.Path() / "data";
    ASSERT_EQ(RunChild(data, "spend", FIRST_RUN_MS, dir.Path() / "first.txt"), 0);
    EXPECT_EQ(ReadAll(dir.Path() / "first.txt"), "200 1");

    ASSERT_EQ(RunChild(data, "read", FIRST_RUN_MS + ONE_HOUR_MS, dir.Path() / "second.txt"), 0);
    EXPECT_EQ(ReadAll(dir.Path() / "second.txt"), "210 1") << "one stamina per 6 minutes away";

    // What the two runs left on disk: the record level only under the digest of its key, enciphered.
    std::string bytes;
    for (const auto& entry : std::filesystem::directory_iterator(data)) {
        bytes += ReadAll(entry.path());
    }
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes.find("LEVEL_KEY"), std::string::npos);
    engine::PreferencesStore store(data / engine::PreferencesStore::FILE_NAME);
    EXPECT_FALSE(store.HasKey("LEVEL_KEY"));
    const std::string stored = store.GetString(CryptoPrefs::GetHash("LEVEL_KEY"));
    EXPECT_NE(stored, "1");
    EXPECT_EQ(CryptoPrefs::Decrypt(stored), "1");
    EXPECT_EQ(store.GetInt("VIT_DATA_KEY"), 210);
}

} // namespace
} // namespace upright
