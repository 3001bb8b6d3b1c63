// Children run at most `jobs` at once, each one's output, error tail and exit status come back to its own
// run, and a child that cannot start or dies by a signal is reported as such.
#include "apps/upright-sim/ProcessPool.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <fstream>
#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"

namespace upright::sim::test {
namespace {

std::vector<std::string> Shell(const std::string& script) {
    return {"-c", script};
}

TEST(ProcessPoolTest, EachRunGetsItsOwnOutputAndStatus) {
    ProcessPool pool(3, "/bin/sh");
    std::vector<ChildRun> runs;
    for (int i = 0; i < 8; ++i) {
        runs.emplace_back(Shell("echo out" + std::to_string(i) + "; echo err" + std::to_string(i) +
                                " >&2; exit " + std::to_string(i)));
    }
    runs.emplace_back(Shell("kill -9 $$"));
    int done = 0;
    const auto results = pool.RunAll(std::move(runs), [&](const ChildRun&) { ++done; });
    ASSERT_EQ(results.size(), 9u);
    EXPECT_EQ(done, 9);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(results[i].output, "out" + std::to_string(i) + "\n");
        EXPECT_EQ(results[i].errorTail, "err" + std::to_string(i) + "\n");
        EXPECT_EQ(results[i].exitCode, i);
    }
    EXPECT_EQ(results[8].exitCode, 128 + 9) << "a child killed by a signal";
}

TEST(ProcessPoolTest, NoMoreThanJobsRunAtOnce) {
    engine::test::TempDir folder;
    const std::string log = (folder.Path() / "log").string();
    // Each child notes its start and end; at no point may more than two be between the two.
    const std::string script = "echo start >> " + log + "; sleep 0.05; echo end >> " + log;
    ProcessPool pool(2, "/bin/sh");
    std::vector<ChildRun> runs;
    for (int i = 0; i < 6; ++i) {
        runs.emplace_back(Shell(script));
    }
    pool.RunAll(std::move(runs));
    std::ifstream in(log);
    int running = 0;
    int most = 0;
    int ended = 0;
    for (std::string line; std::getline(in, line);) {
        running += line == "start" ? 1 : -1;
        ended += line == "end" ? 1 : 0;
        most = std::max(most, running);
    }
    EXPECT_EQ(ended, 6);
    EXPECT_EQ(most, 2);
}

TEST(ProcessPoolTest, LargeOutputIsReadWhileTheChildRuns) {
    // More than a pipe holds: a pool that only read at the end would wait for ever.
    ProcessPool pool(1, "/bin/sh");
    const auto results =
        pool.RunAll({ChildRun(Shell("head -c 300000 /dev/zero | tr '\\\\0' x; head -c 100000 "
                                    "/dev/zero | tr '\\\\0' y >&2"))});
    EXPECT_EQ(results[0].exitCode, 0);
    EXPECT_EQ(results[0].output.size(), 300000u);
    EXPECT_LE(results[0].errorTail.size(), 8000u) << "only the tail of the error stream is kept";
    EXPECT_FALSE(results[0].errorTail.empty());
}

TEST(ProcessPoolTest, AProgramThatCannotStartIsReported) {
    ProcessPool pool(2, "/nonexistent/program");
    const auto results = pool.RunAll({ChildRun({"x"})});
    // posix_spawn reports the failed exec either at once or as the child's exit status 127.
    EXPECT_TRUE(results[0].exitCode == -1 || results[0].exitCode == 127) << results[0].exitCode;
}

TEST(ProcessPoolTest, WarmChildrenAreCopiesOfThisProcessAndStartFreshWhenForkingIsUnsafe) {
    int counter = 41;
    ProcessPool pool(3, "/bin/sh");
    pool.SetWarmStart([&](const std::vector<std::string>& args) {
        ++counter;
        std::printf("%d %s\n", counter, args.at(1).c_str());
        std::fprintf(stderr, "warm\n");
        return static_cast<int>(args.at(1).size());
    });
    std::vector<ChildRun> runs;
    for (const char* word : {"a", "bb", "ccc", "dddd"}) {
        runs.emplace_back(Shell(word));
    }
    const auto results = pool.RunAll(std::move(runs));
    ASSERT_EQ(results.size(), 4u);
    for (std::size_t i = 0; i < results.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(results[i].output, "42 " + results[i].args.at(1) + "\n") << "the copy sees this memory";
        EXPECT_EQ(results[i].errorTail, "warm\n");
        EXPECT_EQ(results[i].exitCode, static_cast<int>(i + 1));
    }
    EXPECT_EQ(counter, 41) << "what a copy changes stays in the copy";
    EXPECT_EQ(pool.ColdStarts(), 0);

    // With a second thread running, a copy would lose it: the child is started fresh instead.
    std::atomic<bool> stop{false};
    std::thread other([&] {
        while (!stop) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    std::vector<ChildRun> cold;
    cold.emplace_back(Shell("echo fresh"));
    const auto fresh = pool.RunAll(std::move(cold));
    stop = true;
    other.join();
    EXPECT_EQ(fresh.at(0).output, "fresh\n");
    EXPECT_EQ(pool.ColdStarts(), 1);
}

} // namespace
} // namespace upright::sim::test
