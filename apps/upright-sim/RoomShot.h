#pragma once
#include "apps/upright-sim/SimOptions.h"

namespace upright::sim {

// --room NAME --shot FILE.png: builds the world scene and one room template at the first level position,
// stands the bottle on the room's spawn point and renders what the game camera sees there (or, with
// --room-at, at that fraction of the room's length) at 540×960 on GL
// (a display is needed: xvfb-run). Exit status 0 when the picture was written, 3 when it could not be.
int RunRoomShot(const SimOptions& options);

} // namespace upright::sim
