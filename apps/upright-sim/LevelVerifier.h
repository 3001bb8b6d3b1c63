#pragma once
#include "apps/upright-sim/SimOptions.h"

namespace upright::sim {

// --verify: searches every asked level for winning taps (levels in parallel, one fresh process each), then
// proves each find by replaying it from a fresh start, and again with each tap moved the slack earlier and
// later, one at a time, each in a fresh process. Proven levels go into the solutions file (levels outside
// the asked range keep their entries); prints per level whether it is winnable, its kicks, game time and
// search time. Exit status 1 when any asked level has no proof.
int RunLevelVerifier(const SimOptions& options);

// --check-solutions: replays every stored solution from a fresh start (in parallel); exit status 1 when one
// no longer wins or the file cannot be read.
int RunSolutionCheck(const SimOptions& options);

} // namespace upright::sim
