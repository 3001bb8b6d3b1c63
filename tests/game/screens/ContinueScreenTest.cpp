// The lose screen: which offers a crash shows (free revive, continue for a video, skip late in a level
// from level 5 on), the 6 s continue countdown, and the paths when no video is available.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ads/ADManager.h"
#include "game/ads/AdResult.h"
#include "game/data/TextUtility.h"
#include "game/gameplay/Config.h"
#include "game/gameplay/GameUtility.h"
#include "game/screens/UIFreeContinueReward_Window.h"
#include "tests/game/screens/ScreensFixture.h"

namespace upright::test {
namespace {

// Drives the lose screen through a real crash at a chosen level, free-revive count and distance,
// then reads which buttons, texts and countdown it shows. CrashAt sets up that state for the
// tests, and the rest press a button or let time run and check the game state, the stored counts
// and the windows that follow. Video results are either delivered by hand or left to a network
// that has none. A test that crashes more than once without playing on must close the window and
// return the game state to Init in between.
constexpr WindowEnum LOSE = WindowEnum::UIFreeContinueReward_Window;

class ContinueScreenTest : public ScreensFixture {
protected:
    // Plays the record level up to `progress` of its distance and crashes there.
    void CrashAt(int level, int freeRevives, float progress) {
        GameDataManager::Instance()->SaveLevel(level);
        Window(WindowEnum::UIMenu_Window)->OnOpenWindow();
        StartLevel();
        // Set after the start because starting a level can itself change the number of free
        // revives; set earlier, the value might not survive to the crash.
        GameDataManager::Instance()->SetFreeReviveNum(freeRevives);
        MoveBottleTo(progress);
        GameManager::Instance()->GameOver();
        Frames(1);
        // A failed ASSERT leaves only this helper, not the test that called it. Callers wrap it in
        // ASSERT_NO_FATAL_FAILURE so they stop too instead of using a window that did not open.
        ASSERT_TRUE(Open(LOSE));
    }
    // World Y grows upwards, so YMin is the lower edge and a button inside the card has a larger
    // value than the card's own bottom.
    float Bottom(const std::string& path) const {
        return engine::GetOrAddRectTransform(*Node(LOSE, path)).WorldRect().YMin();
    }
    float Height(const std::string& path) const {
        return engine::GetOrAddRectTransform(*Node(LOSE, path)).WorldRect().height;
    }
    // The cast is unchecked and the result dereferenced, so the window must exist before this is
    // called.
    UIFreeContinueReward_Window& Lose() { return *static_cast<UIFreeContinueReward_Window*>(Window(LOSE)); }
};

// A free revive replaces the other offers. Without one the continue offer is always shown, and
// skip joins it from level 5 on if the bottle got far enough: 0.3 of the way is too little, 0.6 is
// enough.
TEST_F(ContinueScreenTest, OffersDependOnFreeRevivesLevelAndDistance) {
    struct Case {
        const char* name;
        int level;
        int freeRevives;
        float progress;
        bool revive, continueOffer, skip;
        std::string content;
    };
    // Text 30 goes with a free revive and names how many are left; text 26 goes with the continue
    // offer and names how many the player will have after it.
    const std::vector<Case> cases = {
        {"one free revive left", 7, 1, 0.6f, true, false, false, TextUtility::GetTextAndFormat(30, 1)},
        {"none left at level 3", 3, 0, 0.6f, false, true, false, TextUtility::GetTextAndFormat(26, 1)},
        {"none left at level 7, early", 7, 0, 0.3f, false, true, false, TextUtility::GetTextAndFormat(26, 1)},
        {"none left at level 7, 60 %", 7, 0, 0.6f, false, true, true, TextUtility::GetTextAndFormat(26, 1)},
        {"none left at level 5, 60 %", 5, 0, 0.6f, false, true, true, TextUtility::GetTextAndFormat(26, 1)},
        {"none left at level 4, 60 %", 4, 0, 0.6f, false, true, false, TextUtility::GetTextAndFormat(26, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CrashAt(c.level, c.freeRevives, c.progress);
        EXPECT_EQ(Shown(LOSE, "Panel/btnRevive"), c.revive);
        EXPECT_EQ(Shown(LOSE, "Panel/imgFreeRevive"), c.revive) << "a heart beside a free revive";
        EXPECT_EQ(Shown(LOSE, "Panel/CountdownBg"), c.continueOffer) << "a ring only while time runs";
        // The card ends a margin below its lowest button, however many there are.
        const float margin = Bottom(c.skip ? "Panel/BtnSkip" : "Panel/btnRestart") - Bottom("Panel/Bg");
        EXPECT_GT(margin, 0.0f);
        // A hidden button whose row was still counted in the card's size would leave at least one
        // button height below the last visible one.
        EXPECT_LT(margin, Height("Panel/btnRestart")) << "no empty band at the card's foot";
        EXPECT_EQ(Shown(LOSE, "Panel/btnContinue"), c.continueOffer);
        EXPECT_EQ(Shown(LOSE, "Panel/BtnSkip"), c.skip);
        EXPECT_TRUE(Shown(LOSE, "Panel/btnRestart"));
        EXPECT_EQ(TextOf(LOSE, "Panel/txtContent"), c.content);
        EXPECT_EQ(Lose().CountdownRunning(), c.continueOffer);
        // Closes the screen and leaves the GameOver state, so the next case can begin from the
        // menu like the first.
        UIManager::Instance()->CloseWindow(LOSE);
        GameManager::Instance()->m_GameState = GameState::Init;
    }
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

TEST_F(ContinueScreenTest, ContinueCountdownRunsSixSecondsThenTakesTheOfferAway) {
    ASSERT_NO_FATAL_FAILURE(CrashAt(7, 0, 0.6f));
    std::vector<std::string> seconds;
    // Above the full value of 1, so the first frame's fill passes the comparison.
    float lastFill = 2;
    bool fillFalls = true;
    // The limit of 480 frames is well over the countdown's length: one that never stops makes the
    // checks below fail instead of hanging the test.
    for (int frame = 0; frame < 8 * 60 && Lose().CountdownRunning(); ++frame) {
        const std::string digits = TextOf(LOSE, "Panel/CountdownBg/txtCountdown");
        // Only changes are recorded, so the list holds each digit once, in the order shown,
        // however many frames it stayed.
        if (seconds.empty() || seconds.back() != digits) {
            seconds.push_back(digits);
        }
        const float fill = FillOf(LOSE, "Panel/CountdownBg/progressCountdown");
        fillFalls = fillFalls && fill <= lastFill;
        lastFill = fill;
        Frames(1);
    }
    // The remaining time is rounded up: the first digit is 6 and 1 stays until the end, so no 0
    // appears before the text is emptied.
    EXPECT_EQ(seconds, (std::vector<std::string>{"6", "5", "4", "3", "2", "1"}));
    EXPECT_TRUE(fillFalls) << "the bar empties with the time";
    EXPECT_FALSE(Shown(LOSE, "Panel/btnContinue")) << "the continue offer is gone";
    EXPECT_TRUE(Shown(LOSE, "Panel/BtnSkip")) << "a skip offer stays after the countdown";
    EXPECT_TRUE(Shown(LOSE, "Panel/btnRestart"));
    EXPECT_EQ(TextOf(LOSE, "Panel/txtContent"),
              TextUtility::GetText(UIFreeContinueReward_Window::TEXT_TIME_UP_SKIP))
        << "no video offer above the empty place of its button";
    EXPECT_EQ(TextOf(LOSE, "Panel/CountdownBg/txtCountdown"), "");
    EXPECT_FLOAT_EQ(FillOf(LOSE, "Panel/CountdownBg/progressCountdown"), 0.0f);
    EXPECT_FALSE(Shown(LOSE, "Panel/CountdownBg")) << "an empty ring stays off the screen";
}

TEST_F(ContinueScreenTest, CountdownTakesSixSecondsOfGameTime) {
    ASSERT_NO_FATAL_FAILURE(CrashAt(2, 0, 0.2f));
    // With 0.1 s left the display still reads 1, as the remaining time is rounded up.
    Seconds(5.9);
    EXPECT_TRUE(Lose().CountdownRunning());
    EXPECT_EQ(TextOf(LOSE, "Panel/CountdownBg/txtCountdown"), "1");
    // 6.1 s in all, just past the end.
    Seconds(0.2);
    EXPECT_FALSE(Lose().CountdownRunning());
    EXPECT_FALSE(Shown(LOSE, "Panel/btnContinue"));
    EXPECT_FALSE(Shown(LOSE, "Panel/BtnSkip")) << "no skip below level 5";
    EXPECT_EQ(TextOf(LOSE, "Panel/txtContent"),
              TextUtility::GetText(UIFreeContinueReward_Window::TEXT_TIME_UP))
        << "the text offers what is left: a restart";
}

TEST_F(ContinueScreenTest, TheContinueOfferNamesTheFreeRevivesTheNextCrashShows) {
    ASSERT_NO_FATAL_FAILURE(CrashAt(3, 0, 0.6f));
    // The continue grants a number of revives and spends one of them at once on this crash. With a
    // grant of 2 the offer names 2 - 1 = 1, the number the next crash must show.
    const int afterContinue = GameUtility::AddedReviveAtContinue() - 1;
    EXPECT_EQ(TextOf(LOSE, "Panel/txtContent"), TextUtility::GetTextAndFormat(26, afterContinue));
    // The video is watched to its end: the continue revives at once and uses one of its grants.
    Tap(LOSE, "Panel/btnContinue");
    // The order of a video watched to the end: first complete, then closed. Both results carry the
    // reward's own name, so they reach the continue offer.
    for (const AdState state : {AdState::Complete, AdState::Close}) {
        AdResult result(Config::CONTINUE_FREE_REWARD);
        result.state = state;
        ADManager::Deliver(result);
    }
    Frames(1);
    ASSERT_EQ(GameManager::Instance()->m_GameState, GameState::Play);
    GameManager::Instance()->GameOver();
    Frames(1);
    ASSERT_TRUE(Open(LOSE));
    EXPECT_EQ(TextOf(LOSE, "Panel/txtContent"), TextUtility::GetTextAndFormat(30, afterContinue))
        << "the next crash shows the number the offer named";
}

// Reviving spends one of the two free revives and returns to the same level without passing
// through the menu.
TEST_F(ContinueScreenTest, AFreeReviveClosesTheScreenAndPlaysOn) {
    ASSERT_NO_FATAL_FAILURE(CrashAt(2, 2, 0.6f));
    Tap(LOSE, "Panel/btnRevive");
    Frames(1);
    EXPECT_FALSE(Open(LOSE));
    EXPECT_TRUE(Open(WindowEnum::UIMain_Window));
    EXPECT_EQ(GameManager::Instance()->m_GameState, GameState::Play);
    EXPECT_EQ(GameDataManager::Instance()->FreeReviveNum(), 1);
}

TEST_F(ContinueScreenTest, WithNoVideoTheContinueOfferTipsAndLeavesTheScreenAsItIs) {
    ASSERT_NO_FATAL_FAILURE(CrashAt(7, 0, 0.6f));
    Tap(LOSE, "Panel/btnContinue");
    EXPECT_FALSE(Lose().CountdownRunning()) << "the press stops the countdown";
    // The ad-loading cover is up until the (unfilled) network answers on a later frame.
    for (int i = 0; i < 10 && Open(WindowEnum::UIAdLoading_Window); ++i) {
        Frames(1);
    }
    EXPECT_FALSE(Open(WindowEnum::UIAdLoading_Window));
    Frames(2);
    EXPECT_EQ(TipsShowing(TextUtility::GetText(2)), 1) << "one no-video tip";
    EXPECT_TRUE(Open(LOSE));
    EXPECT_TRUE(Shown(LOSE, "Panel/btnContinue")) << "the offer stays for another try";
    EXPECT_FALSE(Lose().CountdownRunning()) << "the stopped countdown stays stopped";
    // Nothing was granted, so the game must still be in the lost state.
    EXPECT_EQ(GameManager::Instance()->m_GameState, GameState::GameOver);
}

TEST_F(ContinueScreenTest, SkipWithNoVideoTipsAndOnTheFinalLevelOnlyPrompts) {
    ASSERT_NO_FATAL_FAILURE(CrashAt(7, 0, 0.6f));
    Tap(LOSE, "Panel/BtnSkip");
    for (int i = 0; i < 10 && Open(WindowEnum::UIAdLoading_Window); ++i) {
        Frames(1);
    }
    Frames(2);
    EXPECT_EQ(TipsShowing(TextUtility::GetText(2)), 1) << "one no-video tip";
    EXPECT_EQ(GameManager::Instance()->m_GameState, GameState::GameOver) << "no video, no skip";
    // The failed skip left the screen open and the game lost; both are undone before a second
    // crash is staged.
    UIManager::Instance()->CloseWindow(LOSE);

    GameManager::Instance()->m_GameState = GameState::Init;
    // The last level also qualifies for the skip button, but there is no level after it to skip
    // to, so the press must lead to a prompt.
    ASSERT_NO_FATAL_FAILURE(CrashAt(GameDataManager::Instance()->MaxLevel(), 0, 0.6f));
    Tap(LOSE, "Panel/BtnSkip");
    EXPECT_FALSE(Open(WindowEnum::UIAdLoading_Window)) << "no video is asked for on the final level";
    const PromptBox* box = OpenPrompt();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Content(), TextUtility::GetText(4));
}

TEST_F(ContinueScreenTest, RestartClearsFreeRevivesAndChargesStamina) {
    ASSERT_NO_FATAL_FAILURE(CrashAt(1, 2, 0.6f));
    // Read after the crash, when the first start has already been charged, so the difference below
    // is the cost of the restart alone.
    const int vit = GameDataManager::Instance()->Vit();
    Tap(LOSE, "Panel/btnRestart");
    Frames(1);
    EXPECT_EQ(GameDataManager::Instance()->Vit(), vit - Config::VIT_COST_PER_LEVEL);
    EXPECT_EQ(GameManager::Instance()->m_GameState, GameState::Play);
    EXPECT_FALSE(Open(LOSE)) << "the level screen covers it";
    // Starts with 2: a restart that cleared nothing would leave at least 2, and one that granted
    // nothing would leave 0.
    EXPECT_EQ(GameDataManager::Instance()->FreeReviveNum(), 1) << "cleared, then the level's own free revive";
}

TEST_F(ContinueScreenTest, RestartOfALongLevelOffersStartRevivesAndDecliningStillClearsThem) {
    ASSERT_NO_FATAL_FAILURE(CrashAt(3, 2, 0.6f));
    const int vit = GameDataManager::Instance()->Vit();
    Tap(LOSE, "Panel/btnRestart");
    // Checked before a frame runs and before the prompt is answered, so the clearing belongs to
    // the press and does not depend on the player's choice.
    EXPECT_EQ(GameDataManager::Instance()->FreeReviveNum(), 0) << "cleared before the offer";
    PromptBox* box = OpenPrompt();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Content(), TextUtility::GetTextAndFormat(29, 3));
    // Cancel refuses only the extra revives, not the restart: the level begins and costs the usual
    // stamina, once.
    box->OnCancelClick();
    Frames(1);
    EXPECT_EQ(GameDataManager::Instance()->Vit(), vit - Config::VIT_COST_PER_LEVEL)
        << "declining restarts, charged";
    EXPECT_EQ(GameManager::Instance()->m_GameState, GameState::Play);
}

} // namespace
} // namespace upright::test
