/*
 * Plays tap times against a session frame by frame and reports how the play ended. PlayTaps only
 * works out an end time and hands over to PlayOn, which can also start in the middle of a level.
 */
#include "apps/upright-sim/TapPlayer.h"

namespace upright::sim {

std::string_view OutcomeName(Outcome outcome) {
    switch (outcome) {
    case Outcome::Won:
        return "won";
    case Outcome::Lost:
        return "lost";
    case Outcome::Undecided:
        break;
    }
    return "undecided";
}

PlayResult ResultNow(const LevelSession& session, int kicksBefore) {
    PlayResult result;
    const GameState state = session.State();
    result.outcome = state == GameState::Win        ? Outcome::Won
                     : state == GameState::GameOver ? Outcome::Lost
                                                    : Outcome::Undecided;
    result.time = session.LevelTime();
    result.kicks = session.Kicks() - kicksBefore;
    return result;
}

PlayResult PlayOn(LevelSession& session, const std::vector<double>& taps, double endTime,
                  const std::function<bool()>& stop) {
    const int kicksBefore = session.Kicks();
    std::size_t next = 0;
    // The tolerance keeps a tap due right now from being skipped. Taps must be in ascending order,
    // since only the next one is looked at.
    while (next < taps.size() && taps[next] + TAP_TOLERANCE < session.LevelTime()) {
        ++next; // already past: those were played before
    }
    for (long frame = 0; frame < MAX_PLAY_FRAMES && !session.Ended() && session.LevelTime() < endTime;
         ++frame) {
        while (next < taps.size() && session.LevelTime() + TAP_TOLERANCE >= taps[next]) {
            session.Tap();
            ++next;
        }
        // Asked before the frame runs, so a condition that already holds once the last tap is made
        // ends the play without another frame.
        if (next == taps.size() && stop && stop()) {
            break;
        }
        session.Frame();
    }
    return ResultNow(session, kicksBefore);
}

PlayResult PlayTaps(LevelSession& session, const std::vector<double>& taps, double settleSeconds) {
    const double endTime = (taps.empty() ? 0.0 : taps.back()) + settleSeconds;
    return PlayOn(session, taps, endTime);
}

} // namespace upright::sim
