#pragma once
#include <functional>
#include <string>
#include <vector>

namespace upright::sim {

// One child run of this program: its arguments (after the program name) and what came of it.
struct ChildRun {
    explicit ChildRun(std::vector<std::string> arguments) : args(std::move(arguments)) {}
    std::vector<std::string> args;
    int exitCode = -1;     // the exit status, or 128 + signal when a signal ended it, -1 when it never ran
    std::string output;    // everything it wrote to standard output
    std::string errorTail; // the last lines it wrote to standard error
};

// Runs children of this very program, at most `jobs` at once, and calls done for each as it ends (in the
// order they end, on the calling thread). A child is re-executed from /proc/self/exe (a fresh process with
// no threads or state of ours), or, once a warm start is set, forked from this process and handed its
// arguments there: a copy of a booted world then skips the boot. A child that cannot be forked (another
// thread runs) is started fresh.
class ProcessPool {
public:
    static constexpr const char* THIS_PROGRAM = "/proc/self/exe";

    // program: what runs with each run's arguments (this program unless told).
    explicit ProcessPool(int jobs, std::string program = THIS_PROGRAM);

    // Runs all and returns them with their results, in the order given.
    std::vector<ChildRun> RunAll(std::vector<ChildRun> runs,
                                 const std::function<void(const ChildRun&)>& done = {});

    // Children run as forks of this process: warm(args) is their whole life, its result their exit status.
    void SetWarmStart(std::function<int(const std::vector<std::string>&)> warm) { m_Warm = std::move(warm); }
    int Jobs() const { return m_Jobs; }
    // Children started fresh although a warm start was set.
    int ColdStarts() const { return m_ColdStarts; }
    // The number of cores, at least 1.
    static int CoreCount();

private:
    bool Start(const ChildRun& run, int out, int err, int& pid);

    int m_Jobs;
    std::string m_Program;
    std::function<int(const std::vector<std::string>&)> m_Warm;
    int m_ColdStarts = 0;
};

} // namespace upright::sim
