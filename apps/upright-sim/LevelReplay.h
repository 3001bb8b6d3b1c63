#pragma once
#include "apps/upright-sim/SimOptions.h"

namespace upright::sim {

// --level N --taps …: plays the level headless, one JSON line per physics step and a result line on
// standard output. Exit status 0 when it ran (whatever the result), 3 when the level could not be played.
int RunLevelReplay(const SimOptions& options);

} // namespace upright::sim
