#pragma once
#include <string>
#include <vector>

#include "apps/upright-sim/SimOptions.h"

namespace upright::sim {

// Runs the mode the options ask for; the exit status.
int RunSimMode(int argc, char** argv, const SimOptions& options);

// A child's command line run in this very process (a forked copy of the verifier): parses it and runs its
// mode, as a fresh program started with these arguments would.
int RunChildArgs(const std::vector<std::string>& args);

} // namespace upright::sim
