/*
 * Searches one level for winning taps and prints the outcome as one JSON line. It starts a
 * session, scales the time budget to the number of rooms built, and passes the session and
 * settings to SearchTaps, which does the actual work. A level that cannot start, or a pickup run
 * without a pickup, ends early with a note. The room lookup and the pickup check read the live
 * world, so they depend on the level having been built.
 */
#include "apps/upright-sim/LevelSearch.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "apps/upright-sim/BootedSession.h"
#include "apps/upright-sim/ReplayJson.h"
#include "apps/upright-sim/TapSearch.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/gameplay/LevelControl.h"
#include "game/gameplay/TripleJump.h"

namespace upright::sim {
namespace {

constexpr double BUDGET_ROOMS = 4;

// The room of the level that holds x (the last whose start lies before it).
std::string RoomAt(float x) {
    std::string name;
    if (LevelControl* builder = LevelControl::Instance()) {
        // Later matches overwrite earlier ones, so the rooms are expected in order along x: with
        // starts at 0, 10 and 20, x = 12 gives the second. An x before the first start gives an
        // empty name.
        for (const auto& room : builder->Rooms()) {
            if (room && room->StartPoint() != nullptr && room->StartPoint()->Position().x <= x) {
                name = room->RoomName.empty() ? room->GetGameObject().Name() : room->RoomName;
            }
        }
    }
    return name;
}

// Whether the built level holds a triple-jump pickup the bottle can still take.
bool HasPickup(LevelSession& session) {
    for (engine::Transform* root : session.Runner().GetRuntime().GetScene().Roots()) {
        if (!root->GetGameObject().GetComponentsInChildren<TripleJump>().empty()) {
            return true;
        }
    }
    return false;
}

} // namespace

int RunLevelSearch(const SimOptions& options) {
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
    const auto started = std::chrono::steady_clock::now();
    std::unique_ptr<LevelSession> fresh;
    std::string error;
    LevelSession* session = StartLevelSession(options.searchLevel, options.seed, fresh, error);
    if (session == nullptr) {
        fmt::print("{}\n",
                   nlohmann::json{{"level", options.searchLevel}, {"found", false}, {"note", error}}.dump());
        return 1;
    }
    if (session->TakesPickup() && !HasPickup(*session)) {
        // Taking an offer no pickup makes plays as declining it, which was searched already.
        fmt::print("{}\n", nlohmann::json{{"level", options.searchLevel},
                                          {"found", false},
                                          {"note", "the level has no triple-jump pickup"}}
                               .dump());
        return 1;
    }
    SearchSettings settings;
    // The budget is a four-room level's; a boss level of nine rooms gets more in proportion.
    const std::size_t rooms =
        LevelControl::Instance() != nullptr ? LevelControl::Instance()->Rooms().size() : 0;
    // Nine rooms give 9 / 4 = 2.25 times the asked seconds; four or fewer, or no builder, leave
    // them as they are.
    settings.budgetSeconds =
        options.searchBudgetSeconds * std::max(1.0, static_cast<double>(rooms) / BUDGET_ROOMS);
    settings.tapSlack = options.searchSlack;
    // Any value besides the two named here selects Largest, a misspelt one included.
    settings.drift = options.searchDrift == "none"          ? DriftCheck::None
                     : options.searchDrift == "accumulated" ? DriftCheck::Accumulated
                                                            : DriftCheck::Largest;
    const SearchResult result = SearchTaps(*session, settings);
    // Counted from before the level was built, so it can exceed the budget given to the search.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // ordered_json keeps the keys as written here; plain json, used for the early exits, sorts
    // them by name.
    nlohmann::ordered_json line = {{"level", options.searchLevel},
                                   {"found", result.found},
                                   {"taps", result.taps},
                                   {"probes", result.probes},
                                   {"searchSeconds", seconds}};
    if (!result.found) {
        line["furthestX"] = result.furthestX;
        line["progress"] = result.furthestProgress;
        line["room"] = RoomAt(result.furthestX);
        line["note"] = result.note;
    }
    fmt::print("{}\n", line.dump());
    std::fflush(stdout);
    return result.found ? 0 : 1;
}

} // namespace upright::sim
