// A bottle carried by a mover stands: the search rests there and kicks along the ride, and the proof times a
// kick from that moment, with one rule for both. Played in a small room with a sliding shelf.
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

// Runs the play in a copy of this process (a world boots once per process) and reads its answer.
std::istringstream InWorld(const std::vector<std::string>& rooms,
                           const std::function<std::string(LevelSession&)>& play) {
    const auto text = RunForked([&] {
        FixtureRooms fixture;
        std::string error;
        auto session = fixture.Start(rooms, error);
        return session ? play(*session) : "error " + error;
    });
    return std::istringstream(text.value_or("crashed"));
}

TEST(StandRuleTest, ABottleRidingASlidingShelfStandsWhileBothMove) {
    auto in = InWorld({"Test_Slide"}, [](LevelSession& session) {
        int carried = 0; // steps standing on the shelf while it moves
        int moving = 0;  // of them, steps a bare speed test would take for motion
        session.SetStepListener([&](const StepSample& s) {
            if (s.time > ONTO_SHELF[1] && s.Carried()) {
                ++carried;
                moving += s.speed >= StepSample::STILL_SPEED ? 1 : 0;
            }
        });
        PlayTaps(session, ONTO_SHELF, 2.5);
        return std::to_string(carried) + ' ' + std::to_string(moving);
    });
    int carried = 0;
    int moving = 0;
    ASSERT_TRUE(in >> carried >> moving) << in.str();
    EXPECT_GT(carried, 20) << "the bottle lands on the shelf and rides it";
    EXPECT_GT(moving, 10) << "it stands on the shelf while both move";
}

TEST(StandRuleTest, TheSearchKicksFromTheRideAndTheProofTimesThatKickFromTheStand) {
    auto in = InWorld({"Test_Slide"}, [](LevelSession& session) {
        SearchSettings settings;
        settings.budgetSeconds = 60;
        // The search plays its tries in copies; the world itself only settles on the spawn point.
        const SearchResult result = SearchTaps(session, settings);
        if (!result.found) {
            return std::string("not-found");
        }
        const std::vector<double>& taps = result.taps;
        // Which kicks leave from a ride: the bottle stood on its support while that moved.
        const auto kinds = RunForked([&] {
            std::string kinds;
            bool rode = false;
            session.SetStepListener([&](const StepSample& s) {
                if (kinds.size() < taps.size() && s.time + 1e-6 >= taps[kinds.size()]) {
                    kinds += s.Stands() && rode ? 'R' : '-';
                    rode = false;
                } else {
                    rode = rode || s.Carried();
                }
            });
            PlayTaps(session, taps, 6);
            return kinds;
        });
        // How a person times them, and how often every tap off at once still wins.
        PlayResult given;
        const TapPlan plan = RecordTapPlan(session, taps, 6, given);
        std::string anchors;
        for (const TapPlan::Tap& tap : plan.taps) {
            anchors += tap.anchor == TapPlan::Anchor::Stand ? 'S' : 'P';
        }
        int won = 0;
        for (int draw = 0; draw < JOINT_DRAWS; ++draw) {
            const auto offsets = DrawOffsets(static_cast<std::uint64_t>(draw), taps.size(), TAP_SLACK);
            const auto outcome = RunForked(
                [&] { return std::string(OutcomeName(PlayTapPlan(session, plan, offsets, 6).outcome)); });
            won += outcome && *outcome == "won" ? 1 : 0;
        }
        return "found " + kinds.value_or("?") + ' ' + anchors + ' ' + std::to_string(won);
    });
    std::string found;
    std::string kinds;
    std::string anchors;
    int won = 0;
    ASSERT_TRUE(in >> found >> kinds >> anchors >> won) << in.str();
    EXPECT_EQ(found, "found");
    const std::size_t ride = kinds.find('R');
    ASSERT_NE(ride, std::string::npos) << "a kick leaves from the shelf after a ride on it: " << kinds;
    EXPECT_EQ(anchors[ride], 'S') << "a person times it from the moment the bottle stands on the shelf";
    EXPECT_GE(won, JOINT_WIN_SHARE * JOINT_DRAWS) << "every tap off at once";
}

} // namespace
} // namespace upright::sim::test
