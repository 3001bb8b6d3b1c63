#pragma once

namespace upright::sim {

// How hard a level must be to lose for the verifier to call it winnable by a person: every number the
// search and the proof share lives here, once.

// A person's tap is off by up to this many seconds either way.
inline constexpr double TAP_SLACK = 0.04;
// Draws of the joint proof: every tap off at once, each by its own amount within the slack.
inline constexpr int JOINT_DRAWS = 40;
// The share of those draws that must win.
inline constexpr double JOINT_WIN_SHARE = 0.8;
// Wall seconds a four-room level's search may take; longer levels get more in proportion.
inline constexpr double SEARCH_BUDGET_SECONDS = 240;

} // namespace upright::sim
