#pragma once
#include <chrono>
#include <string>

#include "apps/upright-sim/PlayScript.h"

namespace CLI {
class App;
}

// The runner's --script option: plays a script of taps and waits through the real screens, with the
// game's journal in the log.
class ScriptMode {
public:
    explicit ScriptMode(std::chrono::steady_clock::time_point processStart) : m_ProcessStart(processStart) {}
    void AddOptions(CLI::App& app);
    bool Requested() const { return !m_Source.empty(); }
    // Reads the script before the game boots; false after printing why.
    bool Prepare();
    // Plays it with the journal registered on the runner; false when a step could not be done.
    bool Run(engine::HeadlessRunner& runner);

private:
    std::chrono::steady_clock::time_point m_ProcessStart;
    std::string m_Source;
    PlayScript m_Script;
};
