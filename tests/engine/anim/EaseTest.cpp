/*
 * Compares the easing curves with values worked out by hand, and checks that the curves start at 0
 * and end at 1.
 */
#include "engine/anim/Ease.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

TEST(EaseTest, CurvesMatchTheirDefinitions) {
    // InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125. OutBounce is made of four parabolas, split at
    // 1/2.75, 2/2.75 and 2.5/2.75; its five points touch all four, the first giving 7.5625 * 0.2 *
    // 0.2 = 0.3025.
    const EaseCase cases[] = {
        {Ease::Linear, 0.3f, 0.3f},         {Ease::InSine, 0.5f, 0.2928932f},
        {Ease::OutSine, 0.5f, 0.7071068f},  {Ease::InOutSine, 0.25f, 0.1464466f},
        {Ease::InOutSine, 0.5f, 0.5f},      {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},       {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},   {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},     {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InOutCubic, 0.75f, 0.9375f}, {Ease::OutBounce, 0.2f, 0.3025f},
        {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::OutBounce, 0.8f, 0.94f},
        {Ease::OutBounce, 0.9f, 0.988125f}, {Ease::OutBounce, 0.95f, 0.9845313f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(ApplyEase(c.ease, c.t), c.expected, 1e-4f)
            << "ease " << static_cast<int>(c.ease) << " at " << c.t;
    }
}

TEST(EaseTest, EveryCurveRunsFromZeroToOne) {
    // The loop needs the enum to count up from 0 without gaps and to end with OutBounce; a curve
    // added after it would not be tested.
    for (int e = 0; e <= static_cast<int>(Ease::OutBounce); ++e) {
        EXPECT_FLOAT_EQ(ApplyEase(static_cast<Ease>(e), 0.0f), 0.0f);
        EXPECT_FLOAT_EQ(ApplyEase(static_cast<Ease>(e), 1.0f), 1.0f);
    }
}

} // namespace
} // namespace engine
