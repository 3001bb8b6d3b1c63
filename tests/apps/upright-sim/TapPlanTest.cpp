// Taps as a person times them: a plan read from a play reproduces that play, every later tap follows an early
// one, and the seeded draws of a person's timing are the same everywhere and stay within the slack.
#include "apps/upright-sim/TapPlan.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "apps/upright-sim/ForkedRun.h"
#include "apps/upright-sim/ProofSettings.h"

namespace upright::sim::test {
namespace {

TEST(TapPlanTest, DrawsAreSeededAndWithinTheSlack) {
    std::set<std::vector<double>> seen;
    bool early = false;
    bool late = false;
    for (std::uint64_t draw = 0; draw < JOINT_DRAWS; ++draw) {
        const std::vector<double> offsets = DrawOffsets(draw, 30, TAP_SLACK);
        ASSERT_EQ(offsets, DrawOffsets(draw, 30, TAP_SLACK)) << "draw " << draw << " is the same each time";
        for (const double offset : offsets) {
            ASSERT_LE(std::abs(offset), TAP_SLACK) << "draw " << draw;
            early = early || offset < -TAP_SLACK / 2;
            late = late || offset > TAP_SLACK / 2;
        }
        seen.insert(offsets);
    }
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(JOINT_DRAWS)) << "every draw is its own";
    EXPECT_TRUE(early && late) << "taps come early and late";
}

TEST(TapPlanTest, PlansReadBackAndDamagedOnesAreRefused) {
    TapPlan plan;
    plan.taps = {{TapPlan::Anchor::PreviousTap, 0.24},
                 {TapPlan::Anchor::PreviousTap, 0.62},
                 {TapPlan::Anchor::Stand, 0.1234567890123}};
    const auto back = TapPlan::Decode(plan.Encode());
    ASSERT_TRUE(back.has_value());
    ASSERT_EQ(back->taps.size(), 3u);
    EXPECT_EQ(back->taps[2].anchor, TapPlan::Anchor::Stand);
    EXPECT_DOUBLE_EQ(back->taps[2].delay, 0.1234567890123);
    for (const char* damaged : {"S", "X 0.5", "P zero", "P 0.2 S"}) {
        SCOPED_TRACE(damaged);
        EXPECT_FALSE(TapPlan::Decode(damaged).has_value());
    }
}

// Level 1, the double kick's lesson, as stored: two kicks from rest, each followed by one in the air.
const std::vector<double> LEVEL_1 = {0.24, 0.76, 2.15, 2.79};

std::string Text(const PlayResult& result) {
    std::ostringstream out;
    out << OutcomeName(result.outcome) << ' ' << result.kicks << ' ' << result.time;
    return out.str();
}

TEST(TapPlanTest, APlanReadFromAPlayPlaysItAgainAndCarriesAnEarlyTapOn) {
    LevelSession session(1, 0);
    ASSERT_TRUE(session.Start()) << session.Error();
    TapPlan plan;
    const auto given = RunForked([&] {
        PlayResult result;
        plan = RecordTapPlan(session, LEVEL_1, 6, result);
        return Text(result) + "\n" + plan.Encode();
    });
    ASSERT_TRUE(given.has_value());
    std::istringstream in(*given);
    std::string outcome;
    int kicks = 0;
    double time = 0;
    in >> outcome >> kicks >> time;
    std::string planText;
    std::getline(in >> std::ws, planText);
    const auto read = TapPlan::Decode(planText);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(outcome, "won");
    EXPECT_EQ(kicks, 4);
    ASSERT_EQ(read->taps.size(), LEVEL_1.size());
    for (std::size_t i = 0; i < LEVEL_1.size(); ++i) {
        SCOPED_TRACE(i);
        // The level is played in pairs: a kick from rest (the first from the spawn), then one in the air.
        EXPECT_EQ(read->taps[i].anchor, i % 2 == 0 ? TapPlan::Anchor::Stand : TapPlan::Anchor::PreviousTap);
    }

    const std::vector<double> none(LEVEL_1.size(), 0.0);
    const auto again = RunForked([&] { return Text(PlayTapPlan(session, *read, none, 6)); });
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(*again, given->substr(0, given->find('\n'))) << "no offsets: the same play";

    // The first tap 50 ms early: the kick in the air after it comes 50 ms early too (within a frame).
    const auto secondKick = [&](const std::vector<double>& offsets) {
        const auto text = RunForked([&] {
            double at = -1;
            PlayTapPlan(session, *read, offsets, 6, [&](const StepSample& s) {
                if (at < 0 && s.jumps == 2) {
                    at = s.time;
                }
            });
            return std::to_string(at);
        });
        return text ? std::stod(*text) : -1.0;
    };
    std::vector<double> first = none;
    first[0] = -0.05;
    const double onTime = secondKick(none);
    const double early = secondKick(first);
    ASSERT_GT(onTime, 0);
    EXPECT_NEAR(early - onTime, -0.05, 1.0 / 60) << "a kick in the air is timed from the tap before it";
}

} // namespace
} // namespace upright::sim::test
