#pragma once
#include <string>

#include "apps/upright-sim/LevelSession.h"
#include "apps/upright-sim/TapPlayer.h"

namespace upright::sim {

// One physics step as one JSON line (no newline), numbers with fixed decimals so equal runs print equal
// bytes: {"time":0.02,"x":-29.5,"y":0.71,"angle":0,"inAir":false,"jumps":0,"state":"Play","progress":0}
std::string StepJson(const StepSample& sample);
// The final line: {"result":"won","kicks":3,"time":7.3}
std::string ResultJson(const PlayResult& result);
// A run that could not play: {"result":"error","error":"..."}
std::string ErrorJson(const std::string& error);

} // namespace upright::sim
