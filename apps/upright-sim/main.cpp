// upright-sim: runs the game without a window on a virtual clock, for CI, tests and the level verifier.
// This file only picks the mode; each mode lives in its own file.
#include "apps/upright-sim/BootRun.h"
#include "apps/upright-sim/LevelReplay.h"
#include "apps/upright-sim/LevelSearch.h"
#include "apps/upright-sim/LevelVerifier.h"
#include "apps/upright-sim/RoomShot.h"
#include "apps/upright-sim/ScriptRun.h"
#include "apps/upright-sim/SimOptions.h"
#include "engine/platform/Paths.h"

#include <cstdio>

int main(int argc, char** argv) {
    using namespace upright::sim;
    SimOptions options;
    int exitCode = 0;
    if (!ParseSimOptions(argc, argv, options, exitCode)) {
        return exitCode;
    }
    if (const std::string problem = engine::Paths::AssetsProblem(); !problem.empty()) {
        std::fprintf(stderr, "upright-sim: %s\n", problem.c_str());
        return 2;
    }
    switch (ModeOf(options)) {
    case SimMode::Boot:
        return RunBoot(argc, argv, options);
    case SimMode::Replay:
        return RunLevelReplay(options);
    case SimMode::Search:
        return RunLevelSearch(options);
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
