#pragma once
#include "apps/upright-sim/SimOptions.h"

namespace upright::sim {

// --verify: proves every asked level (LevelProof.h: as found, each tap moved the slack either way, and every
// tap off at once in seeded draws of which 80 % must win), each level in a child forked from one booted
// world. Stored taps that still prove a level stand; the other levels are searched for winning taps (in
// parallel), proven, and searched again more strictly when the proof fails. Proven levels go into the
// solutions file (levels outside the asked range keep their entries, and stored taps that still win but no
// longer prove their level stay, with their rate); the file is written only when it changes. Prints per
// level whether it is proven, its kicks, game time, the joint draws' win rate and search time, and the
// rates over each ten levels. Exit status 1 when any asked level has no proof.
int RunLevelVerifier(const SimOptions& options);

// --check-solutions: replays every stored solution from a fresh start (in parallel); exit status 1 when one
// no longer wins or the file cannot be read.
int RunSolutionCheck(const SimOptions& options);

} // namespace upright::sim
