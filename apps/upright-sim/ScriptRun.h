#pragma once
#include "apps/upright-sim/SimOptions.h"

namespace upright::sim {

// Boots the game and plays options.script (PlayScript.h) through the real screens, with the game's
// journal in the log. 0 when every step was done, 1 at the first that could not be, 2 when the script
// does not read (nothing runs then).
int RunScript(int argc, char** argv, const SimOptions& options);

} // namespace upright::sim
