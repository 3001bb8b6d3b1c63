// The stamina widget as the menu and the level screen show it: the stamina, the regain per period, the
// countdown to the next regain on real time, and nothing counting down at the maximum.
#include <gtest/gtest.h>

#include "game/gameplay/Config.h"
#include "tests/game/screens/ScreensFixture.h"

namespace upright::test {
namespace {

class StaminaWidgetTest : public ScreensFixture {};

TEST_F(StaminaWidgetTest, AtTheMaximumNothingCountsDown) {
    Frames(2);
    EXPECT_EQ(TextOf(WindowEnum::UIMenu_Window, "Widget_Vit/txtVit"), "300");
    EXPECT_EQ(TextOf(WindowEnum::UIMenu_Window, "Widget_Vit/txtAdd"), "+5");
    EXPECT_FLOAT_EQ(FillOf(WindowEnum::UIMenu_Window, "Widget_Vit/vitTrack/vitProgress"), 1.0f);
    EXPECT_FALSE(Shown(WindowEnum::UIMenu_Window, "Widget_Vit/txtBg")) << "full stamina hides the countdown";
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

TEST_F(StaminaWidgetTest, CountsDownAcrossARegenPeriodAndStopsAtTheMaximum) {
    GameDataManager::Instance()->SetVit(292);
    Frames(1);
    EXPECT_EQ(TextOf(WindowEnum::UIMenu_Window, "Widget_Vit/txtVit"), "292") << "a change shows at once";
    EXPECT_FLOAT_EQ(FillOf(WindowEnum::UIMenu_Window, "Widget_Vit/vitTrack/vitProgress"), 292.0f / 300.0f);
    ASSERT_TRUE(Shown(WindowEnum::UIMenu_Window, "Widget_Vit/txtBg"));
    EXPECT_EQ(TextOf(WindowEnum::UIMenu_Window, "Widget_Vit/txtBg/countDown"), "06:00");

    // Real time runs the countdown even while the game is paused; whole seconds left, rounded down.
    engine::Time::SetTimeScale(0);
    Seconds(60.5, 4);
    EXPECT_EQ(TextOf(WindowEnum::UIMenu_Window, "Widget_Vit/txtBg/countDown"), "04:59");
    Seconds(297.5, 4);
    EXPECT_EQ(TextOf(WindowEnum::UIMenu_Window, "Widget_Vit/txtVit"), "292");
    EXPECT_EQ(TextOf(WindowEnum::UIMenu_Window, "Widget_Vit/txtBg/countDown"), "00:01");
    Seconds(2, 4);
    EXPECT_EQ(TextOf(WindowEnum::UIMenu_Window, "Widget_Vit/txtVit"), "297") << "one period gives 5";
    EXPECT_GE(TextOf(WindowEnum::UIMenu_Window, "Widget_Vit/txtBg/countDown"), "05:58")
        << "the next period runs";
    EXPECT_TRUE(Shown(WindowEnum::UIMenu_Window, "Widget_Vit/txtBg"));

    Seconds(361, 4);
    EXPECT_EQ(TextOf(WindowEnum::UIMenu_Window, "Widget_Vit/txtVit"), "300") << "capped at the maximum";
    EXPECT_FALSE(Shown(WindowEnum::UIMenu_Window, "Widget_Vit/txtBg"));
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

TEST_F(StaminaWidgetTest, TheLevelScreensWidgetShowsTheChargeOfTheStart) {
    StartLevel();
    ASSERT_TRUE(Open(WindowEnum::UIMain_Window));
    Frames(1);
    EXPECT_EQ(TextOf(WindowEnum::UIMain_Window, "Widget_Vit/txtVit"),
              std::to_string(Config::VIT_LIMIT_START - Config::VIT_COST_PER_LEVEL));
    EXPECT_TRUE(Shown(WindowEnum::UIMain_Window, "Widget_Vit/txtBg"));
    EXPECT_EQ(TextOf(WindowEnum::UIMain_Window, "Widget_Vit/txtBg/countDown"), "06:00");
}

TEST_F(StaminaWidgetTest, EachWindowsWidgetListensOnlyWhileItsWindowIsOpen) {
    StartLevel();
    // The menu is hidden under the level screen: its widget keeps what it showed last (the charge, which
    // came while the menu was still open).
    GameDataManager::Instance()->SetVit(100);
    Frames(1);
    EXPECT_EQ(TextOf(WindowEnum::UIMain_Window, "Widget_Vit/txtVit"), "100");
    EXPECT_EQ(TextOf(WindowEnum::UIMenu_Window, "Widget_Vit/txtVit"), "297");
}

} // namespace
} // namespace upright::test
