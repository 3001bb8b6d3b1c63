// The ad-loading cover and the four windows no flow opens, each as it behaves when shown.
#include <gtest/gtest.h>

#include "game/data/TextUtility.h"
#include "game/gameplay/Config.h"
#include "game/screens/UILevelWindAdTips_Window.h"
#include "tests/game/screens/ScreensFixture.h"

namespace upright::test {
namespace {

// Shows windows straight through UIManager, with no game flow leading to them, advances the
// fixture's virtual clock by frames or seconds, and reads the result back from nodes named by
// path. The fixture boots the game to the menu before each test and puts the time scale back to 1
// afterwards, so a test may end with the game still paused.
class OtherWindowsTest : public ScreensFixture {
protected:
    // Characters of the text revealed so far (each CJK character is one UTF-8 sequence of three bytes).
    static std::size_t Revealed(const std::string& text) {
        std::size_t count = 0;
        for (unsigned char c : text) {
            // UTF-8 continuation bytes have the form 10xxxxxx, so counting the other bytes counts
            // characters: E4 B8 AD adds one, for E4. An empty string gives 0.
            count += (c & 0xC0) != 0x80 ? 1 : 0;
        }
        return count;
    }
};

TEST_F(OtherWindowsTest, AdLoadingTextRevealsOnUnscaledTimeEvenWhenTheGameIsPaused) {
    const std::string full = TextUtility::GetText(14);
    // The scale slows game time but not the frames that Seconds() steps, so both passes run the
    // same number of frames.
    for (float scale : {0.0f, 0.1f}) {
        SCOPED_TRACE(scale);
        engine::Time::SetTimeScale(scale);
        UIManager::Instance()->ShowWindow(WindowEnum::UIAdLoading_Window);
        Frames(1);
        EXPECT_LT(Revealed(TextOf(WindowEnum::UIAdLoading_Window, "Panel/Text")), Revealed(full))
            << "starts short";
        Seconds(2.5);
        const std::size_t half = Revealed(TextOf(WindowEnum::UIAdLoading_Window, "Panel/Text"));
        EXPECT_GT(half, 0u) << "moves while game time stands or crawls";
        EXPECT_LT(half, Revealed(full));
        // 1 + 150 + 144 frames have now run, about 4.92 s, just short of the 5 s cycle. The 30
        // frames after the next check pass its end, so the text must be short again.
        Seconds(2.4);
        EXPECT_GE(Revealed(TextOf(WindowEnum::UIAdLoading_Window, "Panel/Text")), Revealed(full) - 1)
            << "all but the last character after almost 5 s";
        Seconds(0.5);
        EXPECT_LT(Revealed(TextOf(WindowEnum::UIAdLoading_Window, "Panel/Text")), Revealed(full))
            << "and loops";
        UIManager::Instance()->CloseWindow(WindowEnum::UIAdLoading_Window);
        // A missing node would read as "<no text at ...>", so equality with "" also proves the
        // label still exists after closing.
        EXPECT_EQ(TextOf(WindowEnum::UIAdLoading_Window, "Panel/Text"), "") << "closing clears it";
        Seconds(1);
        EXPECT_EQ(TextOf(WindowEnum::UIAdLoading_Window, "Panel/Text"), "") << "and stops the animation";
    }
}

TEST_F(OtherWindowsTest, LoadingTextStandsStillWhileTheGameIsPaused) {
    UIManager::Instance()->ShowWindow(WindowEnum::UILoading_Window, true);
    Seconds(1);
    const std::string shown = TextOf(WindowEnum::UILoading_Window, "TextBg/Text");
    // Without this check, a text that never started would pass the comparison below as empty
    // against empty.
    EXPECT_GT(Revealed(shown), 0u);
    engine::Time::SetTimeScale(0);
    Seconds(1);
    EXPECT_EQ(TextOf(WindowEnum::UILoading_Window, "TextBg/Text"), shown) << "game time drives it";
}

TEST_F(OtherWindowsTest, LevelWinAdTipCountsDownThreeSecondsThenAsksForTheVideo) {
    int answers = 0;
    const auto onLevelWinAd = GameManager::AdCallback::FromCallable([&](const AdResult&) { ++answers; });
    GameManager::Instance()->RegisterAdCallBack(Config::LEVEL_WIN, onLevelWinAd);
    UIManager::Instance()->ShowWindow(WindowEnum::UILevelWindAdTips_Window);
    Frames(1);
    EXPECT_EQ(TextOf(WindowEnum::UILevelWindAdTips_Window, "Panel/CountdownBg/txtCountdown"), "3");
    // 91 frames make about 1.52 s, leaving just under half of the three seconds: the label rounds
    // up to 2 and the fill is near 0.5. Another 96 frames reach about 3.12 s, past the end.
    Seconds(1.5);
    EXPECT_EQ(TextOf(WindowEnum::UILevelWindAdTips_Window, "Panel/CountdownBg/txtCountdown"), "2");
    EXPECT_NEAR(FillOf(WindowEnum::UILevelWindAdTips_Window, "Panel/CountdownBg/progressCountdown"), 0.5f,
                0.02f);
    Seconds(1.6);
    EXPECT_FALSE(Open(WindowEnum::UILevelWindAdTips_Window));
    EXPECT_EQ(answers, 1) << "the level_win video was asked for (and the unfilled network answered)";

    // OK closes it at once, and asks for nothing.
    Seconds(0.5);
    UIManager::Instance()->ShowWindow(WindowEnum::UILevelWindAdTips_Window);
    Frames(1);
    Tap(WindowEnum::UILevelWindAdTips_Window, "Panel/btnOK");
    EXPECT_FALSE(Open(WindowEnum::UILevelWindAdTips_Window));
    // Longer than the whole countdown, so one still running after the close would raise the count
    // to 2.
    Seconds(3.5);
    EXPECT_EQ(answers, 1) << "OK asks for nothing";
    // The callback holds a reference to the local counter, so it must be removed before the test
    // returns.
    GameManager::Instance()->UnRegisterAdCallBack(Config::LEVEL_WIN, onLevelWinAd);
}

TEST_F(OtherWindowsTest, OldLoseScreenShowsLevelAndProgressAndRestartAfterAMoment) {
    StartLevel();
    MoveBottleTo(0.4f);
    UIManager::Instance()->ShowWindow(WindowEnum::UILose_Window);
    Frames(1);
    EXPECT_EQ(TextOf(WindowEnum::UILose_Window, "Panel/LevelBadge/TxtLevel"), "0");
    EXPECT_NEAR(FillOf(WindowEnum::UILose_Window, "Panel/ProgressTrack/Progress"), 0.4f, 0.02f);
    EXPECT_TRUE(Shown(WindowEnum::UILose_Window, "Panel/Skip"));
    EXPECT_FALSE(Shown(WindowEnum::UILose_Window, "Panel/btnRestart"));
    // The extra 0.05 s is three frames of margin past the delay.
    Seconds(Config::BTN_DELAY_DURATION + 0.05);
    EXPECT_TRUE(Shown(WindowEnum::UILose_Window, "Panel/btnRestart"));
    // Compared with the live value because starting the level has already charged stamina.
    EXPECT_EQ(TextOf(WindowEnum::UILose_Window, "Widget_Vit/txtVit"),
              std::to_string(GameDataManager::Instance()->Vit()));
    Tap(WindowEnum::UILose_Window, "Panel/btnRestart");
    EXPECT_TRUE(Open(WindowEnum::UILose_Window)) << "its buttons do nothing";
}

TEST_F(OtherWindowsTest, WinWindowOpensAndClosesLikeAnyWindow) {
    UIManager::Instance()->ShowWindow(WindowEnum::UIWin_Window);
    Frames(1);
    EXPECT_TRUE(Open(WindowEnum::UIWin_Window));
    EXPECT_EQ(TextOf(WindowEnum::UIWin_Window, "Panel/txtTitle"), TextUtility::GetText(129));
    UIManager::Instance()->CloseWindow(WindowEnum::UIWin_Window);
    EXPECT_FALSE(Open(WindowEnum::UIWin_Window));
    EXPECT_TRUE(Open(WindowEnum::UIMenu_Window)) << "the menu beneath is back";
    // The streamed message is evaluated only on failure, so front() is not called on an empty
    // list.
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

} // namespace
} // namespace upright::test
