/*
 * Tests how much timing error a level's taps survive and reports the counts as one JSON line. The
 * level is built once, and each play runs in a forked copy that sends its result back as text, so
 * all of them start from the same world. The play as given comes first and also yields the tap
 * plan; unless it wins, the shifted taps and the joint draws are skipped and their counts stay 0.
 */
#include "apps/upright-sim/LevelProof.h"

#include <cstdio>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <sstream>

#include "apps/upright-sim/BootedSession.h"
#include "apps/upright-sim/ForkedRun.h"
#include "apps/upright-sim/ProofSettings.h"
#include "apps/upright-sim/TapPlan.h"
#include "apps/upright-sim/TapPlayer.h"
#include "engine/core/Log.h"

namespace upright::sim {
namespace {

std::string EncodeResult(const PlayResult& result) {
    std::ostringstream out;
    // 17 significant digits let a double read back as exactly the same value in the parent.
    out.precision(17);
    out << static_cast<int>(result.outcome) << ' ' << result.kicks << ' ' << result.time;
    return out.str();
}

std::optional<PlayResult> DecodeResult(std::istream& in) {
    PlayResult result;
    int outcome = 0;
    if (!(in >> outcome >> result.kicks >> result.time)) {
        return std::nullopt;
    }
    result.outcome = static_cast<Outcome>(outcome);
    return result;
}

std::optional<PlayResult> PlayForked(const std::function<PlayResult()>& play) {
    const auto text = RunForked([&] { return EncodeResult(play()); });
    if (!text) {
        return std::nullopt;
    }
    std::istringstream in(*text);
    return DecodeResult(in);
}

bool Won(const std::optional<PlayResult>& result) {
    return result && result->outcome == Outcome::Won;
}

std::string OutcomeText(const std::optional<PlayResult>& result) {
    return result ? std::string(OutcomeName(result->outcome)) : "in a crash";
}

} // namespace

int RunLevelProof(const SimOptions& options) {
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
    const std::vector<double>& taps = options.taps;
    const double settle = options.settleSeconds;
    nlohmann::ordered_json line = {{"level", options.proveLevel}};
    std::unique_ptr<LevelSession> fresh;
    std::string error;
    LevelSession* session = StartLevelSession(options.proveLevel, options.seed, fresh, error);
    if (session == nullptr) {
        line["error"] = error;
        fmt::print("{}\n", line.dump());
        return 1;
    }

    // As given, noting how a person times each tap.
    TapPlan plan;
    // The plan recorded in the copy is lost when it exits, so it returns as text too: the result's
    // three numbers, a newline, then the plan.
    const auto asGiven = RunForked([&] {
        PlayResult result;
        plan = RecordTapPlan(*session, taps, settle, result);
        return EncodeResult(result) + '\n' + plan.Encode();
    });
    std::optional<PlayResult> given;
    if (asGiven) {
        std::istringstream in(*asGiven);
        given = DecodeResult(in);
        std::string rest;
        // ws skips the newline left behind by the numbers; without it getline would return an
        // empty line.
        std::getline(in >> std::ws, rest);
        if (auto decoded = TapPlan::Decode(rest)) {
            plan = std::move(*decoded);
        } else {
            // Without a readable plan the joint draws cannot be played, so the result is dropped
            // and counts as not won.
            given.reset();
        }
    }
    line["won"] = Won(given);
    line["kicks"] = given ? given->kicks : 0;
    line["time"] = given ? given->time : 0.0;
    std::string why = Won(given) ? "" : fmt::format("the taps as given end {}", OutcomeText(given));

    // One tap at a time moved by the slack, the later taps where they were.
    int moved = 0;
    int movedLost = 0;
    for (std::size_t i = 0; i < taps.size() && Won(given); ++i) {
        for (const double shift : {-TAP_SLACK, TAP_SLACK}) {
            std::vector<double> variant = taps;
            // Clamped at the level's start: were the slack 0.05, a tap at 0.03 moved earlier would
            // land on 0.
            variant[i] = std::max(0.0, variant[i] + shift);
            ++moved;
            // A moved tap that overtakes a neighbour counts as lost without a play; equal times
            // are still played. With a slack of 0.05, taps at 1.00 and 1.04 clash once the first
            // moves to 1.05.
            if ((i > 0 && variant[i] < variant[i - 1]) ||
                (i + 1 < taps.size() && variant[i] > variant[i + 1])) {
                ++movedLost;
                if (why.empty()) {
                    why = fmt::format("tap {} moved {:+.0f} ms passes its neighbour", i + 1, shift * 1000);
                }
                continue;
            }
            const auto result = PlayForked([&] { return PlayTaps(*session, variant, settle); });
            if (!Won(result)) {
                ++movedLost;
                if (why.empty()) {
                    // Named as the moved variant it is: read alone it looks like the taps as found.
                    why = fmt::format("tap {} moved {:+.0f} ms ends {}: taps {}", i + 1, shift * 1000,
                                      OutcomeText(result), FormatTaps(variant));
                }
            }
        }
    }
    line["moved"] = moved;
    line["movedLost"] = movedLost;
    line["why"] = why;

    // Every tap off at once, timed as a person times it.
    int drawsWon = 0;
    const int draws = Won(given) ? JOINT_DRAWS : 0;
    for (int draw = 0; draw < draws; ++draw) {
        // The draw's number is its seed, and RunLevelReplay passes the same arguments for its
        // jointDraw, so one losing draw can be replayed step by step.
        const std::vector<double> offsets =
            DrawOffsets(static_cast<std::uint64_t>(draw), taps.size(), TAP_SLACK);
        drawsWon += Won(PlayForked([&] { return PlayTapPlan(*session, plan, offsets, settle); })) ? 1 : 0;
    }
    line["draws"] = draws;
    line["drawsWon"] = drawsWon;
    fmt::print("{}\n", line.dump());
    std::fflush(stdout);
    return 0;
}

} // namespace upright::sim
