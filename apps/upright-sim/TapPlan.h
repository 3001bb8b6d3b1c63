#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "apps/upright-sim/LevelSession.h"
#include "apps/upright-sim/TapPlayer.h"

namespace upright::sim {

// Taps as a person times them: a kick in the air some time after the tap before it, a kick from rest some
// time after the bottle stands. Moving one tap of such a plan moves every later tap with it, as a person's
// early kick makes the next landing early too.
struct TapPlan {
    enum class Anchor { PreviousTap, Stand };
    struct Tap {
        Anchor anchor = Anchor::PreviousTap;
        double delay = 0; // seconds after the anchor; the first tap's previous tap is the level's start
    };
    std::vector<Tap> taps;

    // "P 0.24 S 0.12 ..." and back.
    std::string Encode() const;
    static std::optional<TapPlan> Decode(const std::string& text);
};

// Plays the taps at their given times on a started session and notes, for each, what a person would time it
// from: the bottle's latest stand since the tap before, or that tap when the bottle flies or never stood.
TapPlan RecordTapPlan(LevelSession& session, const std::vector<double>& taps, double settleSeconds,
                      PlayResult& result);

// Plays the plan on a started session, tap i moved by offsets[i] from its anchor. The play ends when the
// level is won or lost, or undecided settleSeconds after the latest tap (a tap whose bottle never stands is
// never made).
// observe hears every physics step of the play.
PlayResult PlayTapPlan(LevelSession& session, const TapPlan& plan, const std::vector<double>& offsets,
                       double settleSeconds, const std::function<void(const StepSample&)>& observe = {});

// One seeded draw of a person's timing: count offsets, each uniform within ±slack. The same draw gives the
// same offsets on every machine.
std::vector<double> DrawOffsets(std::uint64_t draw, std::size_t count, double slack);

} // namespace upright::sim
