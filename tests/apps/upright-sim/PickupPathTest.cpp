// The triple-jump pickup's path: a session that takes the offer watches the simulated video to its end and
// may kick a third time in the air, one that declines (the default) may not; the search takes the offer only
// where declining finds nothing. Played in a small room whose far table only a third kick reaches.
#include <gtest/gtest.h>

#include <sstream>

#include "apps/upright-sim/ForkedRun.h"
#include "apps/upright-sim/TapPlayer.h"
#include "apps/upright-sim/TapSearch.h"
#include "game/gameplay/BottleControl.h"
#include "tests/apps/upright-sim/FixtureRooms.h"

namespace upright::sim::test {
namespace {

// A kick from the spawn table through the pickup, then two more in the air, late in each fall.
const std::vector<double> THREE_IN_THE_AIR = {0.3, 1.15, 2.0};

std::istringstream InWorld(bool takePickup, const std::function<std::string(LevelSession&)>& play) {
    return FixtureRooms::InWorld({"Test_Pickup"}, play, takePickup);
}

std::string Play(LevelSession& session) {
    int limit = 0;
    float x = 0;
    session.SetStepListener([&](const StepSample& s) {
        limit = std::max(limit, BottleControl::Instance()->FlipLimit());
        x = s.x;
    });
    const PlayResult result = PlayTaps(session, THREE_IN_THE_AIR, 3);
    std::ostringstream out;
    out << OutcomeName(result.outcome) << ' ' << result.kicks << ' ' << limit << ' ' << session.SupportId();
    return out.str();
}

TEST(PickupPathTest, TakingTheOfferPaysAThirdKickInTheAirAndDecliningDoesNot) {
    struct Case {
        bool take;
        const char* outcome;
        int kicks;
        int limit;
    };
    for (const Case& c : {Case{false, "lost", 2, 2}, Case{true, "undecided", 3, 3}}) {
        SCOPED_TRACE(c.take ? "taken" : "declined");
        auto in = InWorld(c.take, Play);
        std::string outcome;
        int kicks = 0;
        int limit = 0;
        long long support = 0;
        ASSERT_TRUE(in >> outcome >> kicks >> limit >> support) << in.str();
        EXPECT_EQ(outcome, c.outcome);
        EXPECT_EQ(kicks, c.kicks) << "the third tap kicks only with the video watched";
        EXPECT_EQ(limit, c.limit);
        if (c.take) {
            EXPECT_NE(support, 0) << "the third kick carries the bottle onto the far table";
        }
    }
}

TEST(PickupPathTest, TheSearchFindsTheThirdKickOnlyTakingTheOffer) {
    const auto search = [](LevelSession& session) {
        SearchSettings settings;
        settings.budgetSeconds = 60;
        const SearchResult result = SearchTaps(session, settings);
        if (!result.found) {
            return std::string("none");
        }
        // Every tap kicks: the search never leans on a tap the game refuses.
        const PlayResult played = PlayTaps(session, result.taps, 6);
        std::ostringstream out;
        out << OutcomeName(played.outcome) << ' ' << result.taps.size() << ' ' << played.kicks;
        return out.str();
    };
    auto declined = InWorld(false, search);
    EXPECT_EQ(declined.str(), "none") << "declining, no table is within two kicks";
    auto taken = InWorld(true, search);
    std::string outcome;
    std::size_t taps = 0;
    int kicks = 0;
    ASSERT_TRUE(taken >> outcome >> taps >> kicks) << taken.str();
    EXPECT_EQ(outcome, "won");
    EXPECT_GE(taps, 3u);
    EXPECT_EQ(kicks, static_cast<int>(taps)) << "every tap kicks";
}

} // namespace
} // namespace upright::sim::test
