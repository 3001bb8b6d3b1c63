// UITap: a tap reaches what a finger at that point would reach, whole (down, up, click), and never
// through a node that covers its target.
#include <gtest/gtest.h>

#include "engine/ui/UITap.h"
#include "tests/engine/ui/UIFixture.h"

namespace engine {
namespace {

using Journal = std::vector<std::string>;

class Tapping : public test::UIFixture {
protected:
    void SetUp() override {
        UseModule();
        runtime.AddSystem(&taps);
    }
    void TearDown() override { runtime.RemoveSystem(&taps); }
    // Frames start with a fresh input frame, as the window and the headless runner do.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Input::BeginFrame();
            Frame();
        }
    }
    UITap taps;
};

TEST_F(Tapping, ATapOnANodeRunsDownUpAndClickOnIt) {
    GameObject& button = Target("Button", {300, 300}, {100, 100});
    ASSERT_TRUE(taps.Tap(button));
    Frames(3);
    EXPECT_EQ(journal, (Journal{"Button:enter", "Button:down", "Button:up", "Button:click", "Button:exit"}));
}

TEST_F(Tapping, ACoveredCentreIsAvoidedAndAWhollyCoveredNodeIsNotTapped) {
    GameObject& area = Target("Area", {500, 500}, {400, 400});
    Target("Cover", {500, 500}, {100, 100}); // later sibling: drawn on top of the area's centre
    const auto point = UITap::TapPoint(area);
    ASSERT_TRUE(point.has_value());
    EXPECT_NE(UITap::TopmostAt(*point)->Name(), "Cover");
    EXPECT_EQ(UITap::TopmostAt({500, 500})->Name(), "Cover");

    GameObject& hidden = Target("Hidden", {200, 200}, {60, 60}, &area.GetTransform());
    Target("Lid", {200, 200}, {80, 80});
    EXPECT_FALSE(UITap::TapPoint(hidden).has_value()) << "every point of it is under the lid";
    EXPECT_FALSE(taps.Tap(hidden));
    hidden.SetActive(false);
    EXPECT_EQ(UITap::FindTappable("Hidden"), nullptr);
    EXPECT_EQ(UITap::FindTappable("Area"), &area);
}

TEST_F(Tapping, TapsQueuedTogetherEachGetTheirRelease) {
    Target("A", {300, 300}, {100, 100});
    Target("B", {700, 300}, {100, 100});
    taps.TapAt({300, 300});
    taps.TapAt({700, 300});
    Frames(5);
    EXPECT_FALSE(taps.Pending());
    EXPECT_EQ(journal, (Journal{"A:enter", "A:down", "A:up", "A:click", "A:exit", "B:enter", "B:down", "B:up",
                                "B:click", "B:exit"}));
}

} // namespace
} // namespace engine
