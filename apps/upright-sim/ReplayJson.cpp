/*
 * Formats replay data as single JSON lines. Steps and results use fmt templates, where a doubled
 * brace prints one brace and fixed decimals print a time of 0.02 as 0.020. State and outcome names
 * go in unescaped, so they must not contain quotes or backslashes.
 */
#include "apps/upright-sim/ReplayJson.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace upright::sim {

std::string StepJson(const StepSample& sample) {
    if (!sample.hasBottle) {
        return fmt::format(R"({{"time":{:.3f},"x":null,"y":null,"angle":null,"inAir":false,"jumps":0,)"
                           R"("state":"{}","progress":{:.4f}}})",
                           sample.time, GameStateName(sample.state), sample.progress);
    }
    return fmt::format(R"({{"time":{:.3f},"x":{:.4f},"y":{:.4f},"angle":{:.2f},"inAir":{},"jumps":{},)"
                       R"("state":"{}","progress":{:.4f}}})",
                       sample.time, sample.x, sample.y, sample.angle, sample.inAir, sample.jumps,
                       GameStateName(sample.state), sample.progress);
}

std::string ResultJson(const PlayResult& result) {
    return fmt::format(R"({{"result":"{}","kicks":{},"time":{:.3f}}})", OutcomeName(result.outcome),
                       result.kicks, result.time);
}

// The message is free text, so the JSON library does the escaping. Its default object type sorts
// the keys, which puts "error" before "result" in the line.
std::string ErrorJson(const std::string& error) {
    return nlohmann::json{{"result", "error"}, {"error", error}}.dump();
}

} // namespace upright::sim
