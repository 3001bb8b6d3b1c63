#pragma once
#include <functional>
#include <string_view>
#include <vector>

#include "apps/upright-sim/LevelSession.h"

namespace upright::sim {

enum class Outcome { Won, Lost, Undecided };
std::string_view OutcomeName(Outcome outcome);

struct PlayResult {
    Outcome outcome = Outcome::Undecided;
    int kicks = 0;   // taps that kicked the bottle
    double time = 0; // game seconds since the level started, when the play ended
};

// Frame boundaries fall on multiples of 1/60 s in float sums; a tap exactly on one counts there.
inline constexpr double TAP_TOLERANCE = 1e-6;
// However the game pauses, a play never runs longer than this many frames.
inline constexpr long MAX_PLAY_FRAMES = 60L * 60 * 10;

// How the session's play stands now: its outcome, the kicks since kicksBefore, the level time.
PlayResult ResultNow(const LevelSession& session, int kicksBefore);

// Plays taps on a started session: before each frame, every tap whose time has come kicks the bottle. The
// play ends when the level is won or lost, or undecided settleSeconds of game time after the last tap.
PlayResult PlayTaps(LevelSession& session, const std::vector<double>& taps, double settleSeconds);

// The same from where the session stands now, for taps at or after its current time, until endTime or, once
// every tap was played, until stop() says so.
PlayResult PlayOn(LevelSession& session, const std::vector<double>& taps, double endTime,
                  const std::function<bool()>& stop = {});

} // namespace upright::sim
