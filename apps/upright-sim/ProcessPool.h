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

// Runs children of this very program (re-executed from /proc/self/exe, so each starts from a fresh process
// with no threads or state of ours), at most `jobs` at once, and calls done for each as it ends (in the order
// they end, on the calling thread).
class ProcessPool {
public:
    static constexpr const char* THIS_PROGRAM = "/proc/self/exe";

    // program: what runs with each run's arguments (this program unless told).
    explicit ProcessPool(int jobs, std::string program = THIS_PROGRAM);

    // Runs all and returns them with their results, in the order given.
    std::vector<ChildRun> RunAll(std::vector<ChildRun> runs,
                                 const std::function<void(const ChildRun&)>& done = {});

    int Jobs() const { return m_Jobs; }
    // The number of cores, at least 1.
    static int CoreCount();

private:
    int m_Jobs;
    std::string m_Program;
};

} // namespace upright::sim
