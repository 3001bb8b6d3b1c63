#pragma once
#include "apps/upright-sim/SimOptions.h"

namespace upright::sim {

// Boots the game on a virtual clock and runs the asked frames or seconds, as CI's boot check does.
// argv is kept for a restart the game may ask for.
int RunBoot(int argc, char** argv, const SimOptions& options);

} // namespace upright::sim
