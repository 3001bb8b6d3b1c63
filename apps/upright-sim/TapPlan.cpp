/*
 * Turns fixed tap times into delays from the tap or stand before them, and replays such a plan
 * with each tap shifted by an offset. Both passes run through PlayAnchored and differ in dueOf:
 * recording returns the given time, replay adds delay and offset to the tap's anchor. Plans also
 * go to text and back, and DrawOffsets supplies repeatable offsets. Both passes need a started
 * session and take over its step listener while they run.
 */
#include "apps/upright-sim/TapPlan.h"

#include <algorithm>
#include <functional>
#include <sstream>

namespace upright::sim {
namespace {

using DueOf = std::function<std::optional<double>(std::size_t, double, std::optional<double>)>;
using Fired = std::function<void(std::size_t, double, std::optional<double>)>;

// The one play loop of both passes. dueOf(i, previous tap, stood) is when tap i is to come, or nothing while
// its anchor has not happened; fired(i, due, stood) hears each tap as it is made, with the bottle's latest
// stand since the tap before it; observe hears every physics step.
PlayResult PlayAnchored(LevelSession& session, std::size_t count, double settleSeconds, const DueOf& dueOf,
                        const Fired& fired, const std::function<void(const StepSample&)>& observe = {}) {
    const int kicksBefore = session.Kicks();
    std::optional<double> stood;
    bool standing = false;
    session.SetStepListener([&](const StepSample& s) {
        const bool now = s.Stands();
        // Only the change from not standing to standing counts, so a tap that leaves the bottle
        // standing gives the next Stand tap no anchor until the bottle has left and landed again.
        if (now && !standing) {
            stood = s.time;
        }
        standing = now;
        if (observe) {
            observe(s);
        }
    });
    double lastTap = 0;
    std::size_t next = 0;
    for (long frame = 0; frame < MAX_PLAY_FRAMES && !session.Ended(); ++frame) {
        while (next < count) {
            const std::optional<double> due = dueOf(next, lastTap, stood);
            if (!due || session.LevelTime() + TAP_TOLERANCE < *due) {
                break;
            }
            session.Tap();
            if (fired) {
                fired(next, *due, stood);
            }
            // The planned time is kept, not the frame's, so rounding to frames does not add up: a
            // tap due at 0.24 is made at 0.25, and one 0.24 after it is still due at 0.48, not
            // 0.49.
            lastTap = *due;
            stood.reset();
            ++next;
        }
        if (session.LevelTime() >= lastTap + settleSeconds) {
            break;
        }
        session.Frame();
    }
    // The listener refers to locals of this call, so it must be gone before they are.
    session.SetStepListener({});
    return ResultNow(session, kicksBefore);
}

// SplitMix64: a small generator with a fixed definition, so draws match everywhere.
std::uint64_t SplitMix(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

} // namespace

std::string TapPlan::Encode() const {
    std::ostringstream out;
    out.precision(17);
    for (const Tap& tap : taps) {
        out << (tap.anchor == Anchor::Stand ? "S " : "P ") << tap.delay << ' ';
    }
    return out.str();
}

// Empty text gives a plan without taps; an unknown letter or a missing number rejects the whole
// text.
std::optional<TapPlan> TapPlan::Decode(const std::string& text) {
    std::istringstream in(text);
    TapPlan plan;
    std::string anchor;
    while (in >> anchor) {
        Tap tap;
        if ((anchor != "S" && anchor != "P") || !(in >> tap.delay)) {
            return std::nullopt;
        }
        tap.anchor = anchor == "S" ? Anchor::Stand : Anchor::PreviousTap;
        plan.taps.push_back(tap);
    }
    return plan;
}

TapPlan RecordTapPlan(LevelSession& session, const std::vector<double>& taps, double settleSeconds,
                      PlayResult& result) {
    TapPlan plan;
    plan.taps.resize(taps.size());
    const auto dueOf = [&](std::size_t i, double, std::optional<double>) -> std::optional<double> {
        return taps[i];
    };
    const auto fired = [&](std::size_t i, double due, std::optional<double> stood) {
        const bool flying = !session.Sample().Stands();
        // A bottle that stood but has left again is timed from the previous tap. With taps at 1.00
        // and 1.24, the second becomes P 0.24 in flight, or S 0.12 if the bottle has stood since
        // 1.12.
        if (stood && !flying) {
            plan.taps[i] = {TapPlan::Anchor::Stand, due - *stood};
        } else {
            plan.taps[i] = {TapPlan::Anchor::PreviousTap, due - (i == 0 ? 0.0 : taps[i - 1])};
        }
    };
    result = PlayAnchored(session, taps.size(), settleSeconds, dueOf, fired);
    return plan;
}

PlayResult PlayTapPlan(LevelSession& session, const TapPlan& plan, const std::vector<double>& offsets,
                       double settleSeconds, const std::function<void(const StepSample&)>& observe) {
    const auto dueOf = [&](std::size_t i, double lastTap,
                           std::optional<double> stood) -> std::optional<double> {
        const TapPlan::Tap& tap = plan.taps[i];
        const double offset = i < offsets.size() ? offsets[i] : 0.0;
        if (tap.anchor == TapPlan::Anchor::Stand) {
            if (!stood) {
                return std::nullopt;
            }
            // A negative offset larger than the delay puts this before the stand; the tap is then
            // made at the next check.
            return *stood + tap.delay + offset;
        }
        return std::max(0.0, lastTap + tap.delay + offset);
    };
    return PlayAnchored(session, plan.taps.size(), settleSeconds, dueOf, {}, observe);
}

std::vector<double> DrawOffsets(std::uint64_t draw, std::size_t count, double slack) {
    std::uint64_t state = draw;
    std::vector<double> offsets(count);
    for (double& offset : offsets) {
        // The top 53 bits fit a double exactly. With slack 0.04, a unit of 0.75 gives an offset of
        // 0.02.
        const double unit = static_cast<double>(SplitMix(state) >> 11) * 0x1.0p-53; // [0, 1)
        offset = (2.0 * unit - 1.0) * slack;
    }
    return offsets;
}

} // namespace upright::sim
