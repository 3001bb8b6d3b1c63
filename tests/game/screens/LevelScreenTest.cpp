// The level screen: a press on the play area kicks, the beginner guide slows the first kick of a
// beginner and ends with the second, and the pause after a triple-jump offer ends with a 3 s countdown.
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "engine/platform/Clipboard.h"
#include "engine/platform/Paths.h"
#include "engine/render/RichText.h"
#include "game/core/EventID.h"
#include "game/data/TextUtility.h"
#include "game/gameplay/Config.h"
#include "game/platform/NativeBrige.h"
#include "game/screens/ScreenControls.h"
#include "tests/game/screens/ScreensFixture.h"

namespace upright::test {
namespace {

// Plays levels through the screen's own controls and through the events it listens to, then reads
// its texts, its visible nodes and the game's time scale. The tests cover the beginner guide,
// pausing and resuming, the triple-jump bonus, progress, and the screenshot button with its
// prompt. Several of them change global state such as the time scale, the pictures folder or the
// capture function, and put it back so that it does not reach later tests.
class LevelScreenTest : public ScreensFixture {
protected:
    // A press on the play area away from every other control.
    void TapPlayArea() { TapAt({270, 480}); }
};

// The first kick switches to slow motion and a second text while the guide stays up. The second
// restores normal speed, hides the guide and ends the beginner state for later levels too.
TEST_F(LevelScreenTest, BeginnerGuideSlowsTheFirstKickAndEndsWithTheSecond) {
    StartLevel();
    ASSERT_TRUE(GameManager::Instance()->IsBeginner());
    EXPECT_TRUE(Shown(WindowEnum::UIMain_Window, "Tips")) << "a beginner sees the guide";
    const int jumpsBefore = BottleControl::Instance()->Jumps();

    TapPlayArea();
    EXPECT_EQ(BottleControl::Instance()->Jumps(), jumpsBefore + 1) << "a press on the play area kicks";
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), UIMain_Window::BEGINNER_SLOW_MOTION);
    EXPECT_EQ(TextOf(WindowEnum::UIMain_Window, "Tips/txtTips"), TextUtility::GetText(22));
    EXPECT_TRUE(Shown(WindowEnum::UIMain_Window, "Tips"));

    TapPlayArea();
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(GameManager::Instance()->IsBeginner());
    EXPECT_FALSE(Shown(WindowEnum::UIMain_Window, "Tips"));

    // Later kicks change nothing more, and the next level opens without the guide.
    engine::Time::SetTimeScale(0.5f);
    // The scale of 0.5 was set by hand as a marker: a guide that was still active would overwrite
    // it on this kick.
    TapPlayArea();
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.5f) << "the guide no longer touches the time scale";
    engine::Time::SetTimeScale(1);
    GameManager::Instance()->RestartCurLevel();
    Frames(2);
    EXPECT_FALSE(Shown(WindowEnum::UIMain_Window, "Tips"));
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

TEST_F(LevelScreenTest, PressesOutsidePlayDoNotKick) {
    StartLevel();
    const int jumps = BottleControl::Instance()->Jumps();
    GameManager::Instance()->PauseGame();
    TapPlayArea();
    EXPECT_EQ(BottleControl::Instance()->Jumps(), jumps) << "a paused level takes no kick";
    // The guide counts kicks, so a press during the pause must not use up one of its two steps.
    EXPECT_TRUE(GameManager::Instance()->IsBeginner()) << "nor does the guide count it";
}

// The three triple-jump outcomes all end the pause with the same countdown; only a watched video adds
// bonus time.
TEST_F(LevelScreenTest, ResumeCountdownAfterTheTripleJumpOfferShowsTwoOneZeroThenResumes) {
    struct Case {
        const char* event;
        float bonus;
    };
    for (const Case& c : {Case{EventID::ON_GET_TRIPLE_JUMP_REWARD, Config::TRIPLE_JUMP_DURATION},
                          Case{EventID::ON_GET_TRIPLE_JUMP_REWARD_FAIL, 0.0f},
                          Case{EventID::CANCEL_TRIPLE_JUMP_REWARD, 0.0f}}) {
        SCOPED_TRACE(c.event);
        GameManager::Instance()->RestartCurLevel();
        Frames(2);
        auto* hud = static_cast<UIMain_Window*>(Window(WindowEnum::UIMain_Window));
        // The bonus may carry over from the case before, so only the difference made by this event
        // is compared.
        const float bonusBefore = hud->TripleJumpTime();
        GameManager::Instance()->PauseGame();
        EventDispatcher::TriggerEvent(c.event);
        EXPECT_NEAR(hud->TripleJumpTime() - bonusBefore, c.bonus, 1e-3);
        std::vector<std::string> shown;
        // Runs for at most 240 frames, longer than the 3 s countdown, so a pause that never ends
        // fails the checks instead of hanging.
        for (int frame = 0; frame < 4 * 60 && GameManager::Instance()->m_GameState == GameState::Pause;
             ++frame) {
            Frames(1);
            const std::string digits = TextOf(WindowEnum::UIMain_Window, "txtPause");
            // The label is read only while visible, and repeated digits are dropped.
            if (Shown(WindowEnum::UIMain_Window, "txtPause") && (shown.empty() || shown.back() != digits)) {
                shown.push_back(digits);
            }
        }
        // The remaining time is rounded down here: just under 3 s already shows 2, and the last
        // second shows 0. The lose screen's countdown rounds up instead.
        EXPECT_EQ(shown, (std::vector<std::string>{"2", "1", "0"}));
        EXPECT_EQ(GameManager::Instance()->m_GameState, GameState::Play);
        EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
        EXPECT_FALSE(Shown(WindowEnum::UIMain_Window, "txtPause"));
    }
}

TEST_F(LevelScreenTest, TripleJumpBonusRunsOutAfterSixtySecondsOfPlay) {
    StartLevel();
    // Raises the limit by hand, so its return to the normal value at the end is a visible change.
    BottleControl::Instance()->SetFlipLimit(Config::TRIPLE_JUMP);
    EventDispatcher::TriggerEvent(EventID::ON_GET_TRIPLE_JUMP_REWARD);
    // A second reward adds to the time that is left rather than starting it again: 60 + 60 = 120
    // s.
    EventDispatcher::TriggerEvent(EventID::ON_GET_TRIPLE_JUMP_REWARD);
    auto* hud = static_cast<UIMain_Window*>(Window(WindowEnum::UIMain_Window));
    EXPECT_FLOAT_EQ(hud->TripleJumpTime(), 2 * Config::TRIPLE_JUMP_DURATION) << "two videos, two minutes";
    Frames(1);
    EXPECT_TRUE(Shown(WindowEnum::UIMain_Window, "TripleJump"));
    EXPECT_EQ(TextOf(WindowEnum::UIMain_Window, "TripleJump/txtTripleJump"),
              TextUtility::GetTextAndFormat(125, 120));
    // A little under 1 s is left, which the text rounds up to 1, and the higher limit still holds.
    Seconds(119, 10);
    EXPECT_EQ(BottleControl::Instance()->FlipLimit(), Config::TRIPLE_JUMP);
    EXPECT_EQ(TextOf(WindowEnum::UIMain_Window, "TripleJump/txtTripleJump"),
              TextUtility::GetTextAndFormat(125, 1));
    // 121 s in all, past the 120 s of bonus.
    Seconds(2, 10);
    EXPECT_EQ(BottleControl::Instance()->FlipLimit(), Config::NORMAL_FLIP_LIMIT);
    EXPECT_FALSE(Shown(WindowEnum::UIMain_Window, "TripleJump")) << "the timer goes with the bonus";
}

// A restart from the lose screen closes and reopens the level screen. If its listeners were
// dropped on closing and not added again, the pause below would never end.
TEST_F(LevelScreenTest, ARestartFromTheLoseScreenKeepsTheLevelScreenListening) {
    StartLevel();
    GameManager::Instance()->GameOver();
    Frames(1);
    ASSERT_TRUE(Open(WindowEnum::UIFreeContinueReward_Window));
    Tap(WindowEnum::UIFreeContinueReward_Window, "Panel/btnRestart");
    Frames(2);
    ASSERT_TRUE(Open(WindowEnum::UIMain_Window));
    // The game waits, paused, for this screen's countdown: its listener must be back after the restart.
    GameManager::Instance()->PauseGame();
    EventDispatcher::TriggerEvent(EventID::CANCEL_TRIPLE_JUMP_REWARD);
    // Half a second longer than the 3 s countdown.
    Seconds(3.5);
    EXPECT_EQ(GameManager::Instance()->m_GameState, GameState::Play) << "the pause ended";
    // The widget has to pick up the new value by itself; nothing here asks it to refresh.
    GameDataManager::Instance()->SetVit(42);
    Frames(1);
    EXPECT_EQ(TextOf(WindowEnum::UIMain_Window, "Widget_Vit/txtVit"), "42")
        << "and so is the stamina widget's";
}

TEST_F(LevelScreenTest, TheChargeTipShowsItsColourNotItsMarkup) {
    StartLevel();
    Frames(1);
    int tips = 0;
    for (engine::Transform* child : UIManager::Instance()->TopLayer()->Children()) {
        // The top layer can hold other nodes and tips that are no longer active, and only a tip
        // now on screen should count.
        if (child->GetGameObject().Name() != "Tips" || !child->GetGameObject().ActiveSelf()) {
            continue;
        }
        ++tips;
        auto* text = child->GetGameObject().FindChild("text")->GetComponent<engine::Text>();
        std::u32string visible;
        for (const engine::RichCharacter& character :
             engine::ParseRichText(text->GetText(), engine::Color::White())) {
            visible.push_back(character.codepoint);
        }
        // Two checks are needed together: the raw text must contain the colour tag, and the parsed
        // characters must contain no bracket. The second alone would also pass for a tip without
        // any colour.
        EXPECT_EQ(visible.find(U'<'), std::u32string::npos) << text->GetText();
        EXPECT_NE(text->GetText().find("#ff0000ff"), std::string::npos) << "the spent stamina in red";
    }
    EXPECT_EQ(tips, 1) << "the start shows what it charged";
}

TEST_F(LevelScreenTest, ProgressBarFollowsTheBottle) {
    StartLevel();
    MoveBottleTo(0.5f);
    Frames(1);
    // The tolerance allows for the bottle moving a little during the frame that updates the bar.
    EXPECT_NEAR(FillOf(WindowEnum::UIMain_Window, "Level/ProgressTrack/Progress"), 0.5f, 0.02f);
    EXPECT_EQ(TextOf(WindowEnum::UIMain_Window, "Level/LevelBadge/TxtLevel"), "0");
}

TEST_F(LevelScreenTest, ScreenshotButtonSavesToThePicturesFolderSaysWhereAndThePromptCopiesTheLink) {
    // The capture answers at once, so the prompt is open right after the tap. Four bytes are
    // enough, since the test counts files and does not decode the picture.
    NativeBrige::SetScreenCapture([] { return std::vector<std::uint8_t>{0x89, 'P', 'N', 'G'}; });
    const std::filesystem::path pictures = data.Path() / "pictures"; // outside the home folder
    // Points the pictures folder into the test's own data directory, so nothing is written to the
    // user's real one.
    engine::Paths::SetPicturesPath(pictures);
    NativeBrige::SelectNativeManager(NativeManagerKind::Android); // the desktop game's writer
    StartLevel();
    Tap(WindowEnum::UIMain_Window, "btnCapture");
    EXPECT_FALSE(Shown(WindowEnum::UIMain_Window, "btnCapture"));
    PromptBox* prompt = OpenPrompt();
    ASSERT_NE(prompt, nullptr) << "the capture is done: the share prompt opens";
    EXPECT_EQ(prompt->Content(), TextUtility::GetText(24));
    const std::filesystem::path folder = pictures / "Screenshots";
    ASSERT_TRUE(std::filesystem::is_directory(folder));
    // A default directory_iterator is the end of the range, so the distance is the number of
    // entries in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1)
        << "one picture, in the user's pictures folder";
    Frames(1);
    EXPECT_EQ(
        TipsShowing(TextUtility::GetTextAndFormat(UIMain_Window::TEXT_SCREENSHOT_SAVED, folder.string())), 1)
        << "a tip says where";
    // These settings are global, so they go back as soon as the saved picture has been checked.
    engine::Paths::SetPicturesPath({});
    NativeBrige::SelectNativeManager(NativeManagerKind::Debug);
    Seconds(1.2);
    EXPECT_TRUE(Shown(WindowEnum::UIMain_Window, "btnCapture")) << "back after about a second";
    // Emptied first, so the link found afterwards must have been put there by the prompt's OK
    // button.
    engine::Clipboard::SetText("");
    prompt->OnOkClick();
    EXPECT_EQ(engine::Clipboard::GetText(), UIMain_Window::SHARE_LINK);
    NativeBrige::SetScreenCapture(nullptr);
}

// With no capture function nothing reports back, so the button's return has to depend on time
// alone and not on a result.
TEST_F(LevelScreenTest, CaptureThatNeverAnswersStillBringsTheButtonBack) {
    NativeBrige::SetScreenCapture(nullptr);
    StartLevel();
    Tap(WindowEnum::UIMain_Window, "btnCapture");
    Seconds(1.2);
    EXPECT_TRUE(Shown(WindowEnum::UIMain_Window, "btnCapture"));
    EXPECT_EQ(OpenPrompt(), nullptr) << "no picture, no prompt";
    EXPECT_EQ(TipsShowing(TextUtility::GetText(UIMain_Window::TEXT_SCREENSHOT_FAILED)), 1)
        << "and the player hears it was not saved";
}

// The path is normalised before it is compared, so home/Pictures/../Photos reads ~/Photos. The
// comparison goes by whole folder names: home with a 2 appended begins with the same characters,
// but it is another folder and must not become ~2/shots.
TEST(ScreenShortPath, TheHomeFolderReadsAsATilde) {
    const std::filesystem::path home = engine::Paths::HomeDirectory();
    const struct {
        std::filesystem::path path;
        std::string shown;
    } cases[] = {
        {home / "Pictures" / "Screenshots", "~/Pictures/Screenshots"},
        {home, "~"},
        {home / "Pictures" / ".." / "Photos", "~/Photos"},
        {"/var/tmp/shots", "/var/tmp/shots"},
        {home.string() + "2/shots", home.string() + "2/shots"}, // beside home, not in it
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShortPath(c.path), c.shown) << c.path;
    }
}

TEST_F(LevelScreenTest, GuideAndCountersLetPressesThroughToThePlayArea) {
    StartLevel();
    // Both nodes lie over the play area, so either would swallow the press if it took pointer
    // input itself.
    for (const char* over : {"Tips", "Level"}) {
        SCOPED_TRACE(over);
        const int jumps = BottleControl::Instance()->Jumps();
        Tap(WindowEnum::UIMain_Window, over);
        EXPECT_EQ(BottleControl::Instance()->Jumps(), jumps + 1) << "a press over it still kicks";
        // Gives the kicks back, so the second press cannot be refused for want of jumps and
        // mistaken for a blocked one.
        BottleControl::Instance()->ResetJumps();
    }
}

} // namespace
} // namespace upright::test
