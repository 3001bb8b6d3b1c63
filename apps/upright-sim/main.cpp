// upright-sim: runs the game without a window on a virtual clock, for CI, tests and the level verifier.
// This file only picks the mode; each mode lives in its own file.
#include "apps/upright-sim/SimModes.h"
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
    return RunSimMode(argc, argv, options);
}
