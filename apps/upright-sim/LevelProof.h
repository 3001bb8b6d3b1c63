#pragma once
#include "apps/upright-sim/SimOptions.h"

namespace upright::sim {

// --prove-level N --taps T: proves one level's taps from its start, every play in a forked copy of the one
// built world: as given; with each tap moved the slack earlier and later, one at a time, the later taps kept;
// and JOINT_DRAWS times with every tap off at once as a person's are (TapPlan.h), each by its own seeded
// amount within the slack. Prints one JSON line:
// {"level":3,"won":true,"kicks":14,"time":12.6,"moved":28,"movedLost":0,"why":"","draws":40,"drawsWon":38}
// Exit status 0 when it could play (whatever the result), 1 when the level cannot be built.
int RunLevelProof(const SimOptions& options);

} // namespace upright::sim
