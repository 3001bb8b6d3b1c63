// A bottle carried by a mover stands: the search rests there and kicks along the ride, and the proof times a
// kick from that moment, with one rule for both; on a board that tips under it the search kicks right after
// the landing. Played in small rooms with a sliding shelf, a tipping board and a garbage can that is knocked
// with the bottle in it.
#include <gtest/gtest.h>

#include <sstream>

#include "apps/upright-sim/ForkedRun.h"
#include "apps/upright-sim/TapPlan.h"
#include "apps/upright-sim/TapPlayer.h"
#include "apps/upright-sim/TapSearch.h"
#include "tests/apps/upright-sim/FixtureRooms.h"

namespace upright::sim::test {
namespace {

// A double kick from the spawn table that lands on the sliding shelf.
const std::vector<double> ONTO_SHELF = {0.84, 1.48};
// A kick from the shelf near the end of its pass, standing on it as it slows.
constexpr double RIDE_KICK = 3.47;

TEST(StandRuleTest, ABottleRidingASlidingShelfStandsWhileBothMoveAndAKickThereIsTimedFromTheStand) {
    auto in = FixtureRooms::InWorld({"Test_Slide"}, [](LevelSession& session) {
        const auto ride = RunForked([&] {
            int carried = 0; // steps standing on the shelf while it moves
            int moving = 0;  // of them, steps a bare speed test would take for motion
            session.SetStepListener([&](const StepSample& s) {
                if (s.time > ONTO_SHELF[1] && s.Carried()) {
                    ++carried;
                    moving += s.speed >= StepSample::STILL_SPEED ? 1 : 0;
                }
            });
            PlayTaps(session, ONTO_SHELF, RIDE_KICK - ONTO_SHELF[1]);
            return std::to_string(carried) + ' ' + std::to_string(moving);
        });
        PlayResult result;
        std::vector<double> taps = ONTO_SHELF;
        taps.push_back(RIDE_KICK);
        const TapPlan plan = RecordTapPlan(session, taps, 3, result);
        return ride.value_or("crashed") + ' ' +
               (plan.taps.back().anchor == TapPlan::Anchor::Stand ? "S" : "P");
    });
    int carried = 0;
    int moving = 0;
    std::string anchor;
    ASSERT_TRUE(in >> carried >> moving >> anchor) << in.str();
    EXPECT_GT(carried, 10) << "the bottle lands on the shelf and rides it";
    EXPECT_GT(moving, 5) << "it stands on the shelf while both move";
    EXPECT_EQ(anchor, "S") << "a kick from the ride is timed from the moment the bottle stands on the shelf";
}

TEST(StandRuleTest, TheSearchPlaysTheShelfTheTippingBoardAndTheGarbageCanRobustly) {
    for (const char* room : {"Test_Slide", "Test_Tip", "Test_Garbage"}) {
        SCOPED_TRACE(room);
        auto in = FixtureRooms::InWorld({room}, [](LevelSession& session) {
            SearchSettings settings;
            settings.budgetSeconds = 60;
            // The search plays its tries in copies; the world itself only settles on the spawn point.
            const SearchResult result = SearchTaps(session, settings);
            if (!result.found) {
                return std::string("not-found");
            }
            const std::vector<double>& taps = result.taps;
            // Which kicks leave from the prop, the bottle on it (its support a moving body) as the tap comes.
            const auto kinds = RunForked([&] {
                std::string kinds;
                session.SetStepListener([&](const StepSample& s) {
                    if (kinds.size() < taps.size() && s.time + 1e-6 >= taps[kinds.size()]) {
                        kinds += !s.inAir && session.SupportIsBody() ? 'M' : '-';
                    }
                });
                PlayTaps(session, taps, 6);
                return kinds;
            });
            // How often every tap off at once, as a person times them, still wins.
            PlayResult given;
            const TapPlan plan = RecordTapPlan(session, taps, 6, given);
            int won = 0;
            for (int draw = 0; draw < JOINT_DRAWS; ++draw) {
                const auto offsets = DrawOffsets(static_cast<std::uint64_t>(draw), taps.size(), TAP_SLACK);
                const auto outcome = RunForked(
                    [&] { return std::string(OutcomeName(PlayTapPlan(session, plan, offsets, 6).outcome)); });
                won += outcome && *outcome == "won" ? 1 : 0;
            }
            return "found " + kinds.value_or("?") + ' ' + std::to_string(won);
        });
        std::string found;
        std::string kinds;
        int won = 0;
        ASSERT_TRUE(in >> found >> kinds >> won) << in.str();
        EXPECT_NE(kinds.find('M'), std::string::npos) << "a kick leaves from the prop: " << kinds;
        EXPECT_GE(won, JOINT_WIN_SHARE * JOINT_DRAWS) << "every tap off at once";
    }
}

} // namespace
} // namespace upright::sim::test
