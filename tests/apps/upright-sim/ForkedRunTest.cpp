// A forked try sees this world as it is and leaves it untouched; a crashed try reports nothing; and no fork
// happens while another thread runs, since the copy would lose it.
#include "apps/upright-sim/ForkedRun.h"

#include <atomic>
#include <csignal>
#include <gtest/gtest.h>
#include <thread>

#include "engine/platform/Paths.h"
#include "engine/platform/PreferencesStore.h"
#include "tests/support/TestSupport.h"

namespace upright::sim::test {
namespace {

class ForkedRunTest : public ::testing::Test {
protected:
    // The path is set before the store is reset, so a default store opened later works in this
    // test's own folder and not in one left by an earlier test.
    void SetUp() override {
        engine::Paths::SetPersistentDataPath(folder.Path());
        engine::PreferencesStore::ResetDefault();
    }
    // This undoes SetUp in reverse: the store is dropped while its path still stands. The folder
    // is a member, so it is removed after TearDown has run.
    void TearDown() override {
        engine::PreferencesStore::ResetDefault();
        engine::Paths::ResetSettings();
    }
    engine::test::TempDir folder;
};

TEST_F(ForkedRunTest, TheCopyStartsFromThisWorldAndLeavesItAlone) {
    int counter = 41;
    engine::PreferencesStore::Default().SetInt("LEVEL", 3);
    // The lambda captures by reference, yet in the copy those references reach the copy's own
    // memory. The returned string is what comes back: 41 + 1 gives "42", and the level saved
    // before the fork gives "3".
    const auto result = RunForked([&] {
        ++counter;
        const int seen = engine::PreferencesStore::Default().GetInt("LEVEL");
        engine::PreferencesStore::Default().SetInt("LEVEL", 99);
        return std::to_string(counter) + " " + std::to_string(seen);
    });
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, "42 3") << "the copy sees this world's memory and saved state";
    EXPECT_EQ(counter, 41) << "memory changed in the copy stays there";
    EXPECT_EQ(engine::PreferencesStore::Default().GetInt("LEVEL"), 3)
        << "saved state written by the copy stays there";
}

TEST_F(ForkedRunTest, ACrashedCopyGivesNothing) {
    // The signal ends the copy before the return, which is there to give the lambda its string
    // type. An exception that escapes the work counts as a failure just the same.
    EXPECT_FALSE(RunForked([]() -> std::string {
                     std::raise(SIGSEGV);
                     return "never";
                 }).has_value());
    EXPECT_FALSE(RunForked([]() -> std::string { throw std::runtime_error("no"); }).has_value());
    const auto big = RunForked([] { return std::string(1 << 20, 'z'); });
    ASSERT_TRUE(big.has_value());
    EXPECT_EQ(big->size(), 1u << 20) << "more than a pipe holds comes back whole";
}

TEST_F(ForkedRunTest, NoForkWhileAnotherThreadRuns) {
    std::atomic<bool> stop{false};
    // The thread spins until told to stop, so it is sure to be alive during the first RunForked.
    std::thread other([&] {
        while (!stop) {
            std::this_thread::yield();
        }
    });
    const auto result = RunForked([] { return std::string("copy"); });
    stop = true;
    // Joining comes before ThreadCount, so that one thread is left and the second fork is allowed.
    other.join();
    EXPECT_FALSE(result.has_value());
    EXPECT_EQ(ThreadCount(), 1);
    EXPECT_TRUE(RunForked([] { return std::string("copy"); }).has_value());
}

} // namespace
} // namespace upright::sim::test
