#pragma once
#include <string>
#include <vector>

#include "apps/upright-sim/LevelSession.h"
#include "apps/upright-sim/ProofSettings.h"

namespace upright::sim {

// How a try is checked from the bottle set aside by the person's earlier taps.
enum class DriftCheck {
    None,       // not at all: some levels are found only so
    Largest,    // as far aside as one moved earlier tap left it
    Accumulated // as far as all of them together may: each landing's offset adds, as steps of a random walk
};

struct SearchSettings {
    // Wall seconds the search may take.
    double budgetSeconds = SEARCH_BUDGET_SECONDS;
    // How far a person's tap may be off: every tap of a solution must also win moved this much either way.
    double tapSlack = TAP_SLACK;
    // Landings kept for backtracking at each decision point, best first.
    int branching = 3;
    // A try must also land alike from the bottle left aside by earlier taps. Stricter checks are proven
    // more often, but find fewer levels.
    DriftCheck drift = DriftCheck::Largest;
};

struct SearchResult {
    bool found = false;
    std::vector<double> taps;
    long probes = 0;     // tries played from a decision point
    float furthestX = 0; // where the bottle stood at the best decision point reached
    float furthestProgress = 0;
    std::string note; // why nothing was found
};

// Finds taps that win the level from where the started session stands. The bottle stands between kicks (on
// furniture, or carried by a mover), so the search goes landing by landing: from each stand it tries the next
// tap (at the earliest time it may come, later on backtracking, and along a ride) alone and followed by a
// second tap in the air over a range of delays (a third too when the session takes the triple-jump pickup),
// each try played in a forked copy of the world; a landing on a prop that tips or falls before the bottle
// rests is a decision point too. A try counts only when the taps moved by the slack either way land on the
// same surface (or win too), and from the bottle set aside by as much as a moved earlier tap leaves it. Of a
// window of working delays it takes the one whose landing moves least with the tap off (and the middle one
// too). Landings are ranked: those that also hold from the drift of all earlier taps off at once first, then
// by how far their surface carries, the steadiest first on one surface; explored depth first with
// backtracking.
SearchResult SearchTaps(LevelSession& session, const SearchSettings& settings);

} // namespace upright::sim
