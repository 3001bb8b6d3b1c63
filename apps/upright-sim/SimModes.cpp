/*
 * Starts the run that a parsed SimOptions describes and returns its exit status. A child's
 * arguments go through the same parser and the same switch as a real command line, so both paths
 * end in RunSimMode.
 */
#include "apps/upright-sim/SimModes.h"

#include "apps/upright-sim/BootRun.h"
#include "apps/upright-sim/BootedSession.h"
#include "apps/upright-sim/LevelProof.h"
#include "apps/upright-sim/LevelReplay.h"
#include "apps/upright-sim/LevelSearch.h"
#include "apps/upright-sim/LevelVerifier.h"
#include "apps/upright-sim/RoomShot.h"
#include "apps/upright-sim/ScriptRun.h"

namespace upright::sim {

int RunSimMode(int argc, char** argv, const SimOptions& options) {
    // These two settings go in before the mode starts and are passed on even when off, so a forked
    // child hands over its own values.
    TakePickupOffers(options.takePickup);
    // The parser lets several chains through only with --verify, and then an empty list is passed
    // here.
    PlayRoomChain(options.chains.size() == 1 ? options.chains.front() : std::vector<std::string>{},
                  options.chainPos);
    switch (ModeOf(options)) {
    case SimMode::Boot:
        return RunBoot(argc, argv, options);
    case SimMode::Replay:
        return RunLevelReplay(options);
    case SimMode::Search:
        return RunLevelSearch(options);
    case SimMode::Prove:
        return RunLevelProof(options);
    case SimMode::Verify:
        return RunLevelVerifier(options);
    case SimMode::CheckSolutions:
        return RunSolutionCheck(options);
    case SimMode::RoomShot:
        return RunRoomShot(options);
    case SimMode::Script:
        return RunScript(argc, argv, options);
    }
    return 2;
}

int RunChildArgs(const std::vector<std::string>& args) {
    std::vector<std::string> words{"upright-sim"};
    words.insert(words.end(), args.begin(), args.end());
    // The pointers aim into the strings of words, so words must not grow or move once this loop
    // has begun.
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    SimOptions options;
    int exitCode = 0;
    if (!ParseSimOptions(static_cast<int>(words.size()), argv.data(), options, exitCode)) {
        return exitCode;
    }
    return RunSimMode(static_cast<int>(words.size()), argv.data(), options);
}

} // namespace upright::sim
