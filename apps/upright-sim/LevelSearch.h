#pragma once
#include "apps/upright-sim/SimOptions.h"

namespace upright::sim {

// --search-level N: searches one level in a fresh world and prints one JSON line with what it found:
// {"level":3,"found":true,"taps":[...],"probes":812,"searchSeconds":4.1} or, when nothing was found, how far
// it got (x, progress and the room there) and why. Exit status 0 when found, 1 when not.
int RunLevelSearch(const SimOptions& options);

} // namespace upright::sim
