// The game manager through the real event bus, window manager, physics and resource queue, with
// placeholder windows: stamina, start, loss, revive, win and its rewards, pause, and ad results.
#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "game/core/EventID.h"
#include "game/data/TextUtility.h"
#include "game/gameplay/GameUtility.h"
#include "game/ui/PromptBox.h"
#include "tests/game/gameplay/GameplayFixture.h"

namespace upright::test {
namespace {

// Adds helpers for asking what the player would see: open prompts, tips and windows. Levels,
// frames and event counts come from the fixture underneath.
class GameManagerTest : public GameplayFixture {
protected:
    // Raised is called for its effect, before a test body runs, and its result is dropped; the
    // tests below later read the counts of these same events. A test that counts another event
    // should add it here.
    GameManagerTest() {
        for (const char* name :
             {EventID::EVENT_START_LEVEL, EventID::GAME_OVER, EventID::REVIVE, EventID::EVENT_LEVEL_WIN,
              EventID::EVENT_AFTER_LEVEL_WIN_AD, EventID::CANCEL_TRIPLE_JUMP_REWARD,
              EventID::ON_GET_TRIPLE_JUMP_REWARD, EventID::ON_GET_TRIPLE_JUMP_REWARD_FAIL}) {
            Raised(name);
        }
    }
    // The open prompt boxes' texts.
    static std::vector<std::string> Prompts() {
        // An entry can be null or closed, so both are skipped; comparing the whole list with one
        // text also proves that just one prompt is open.
        std::vector<std::string> texts;
        for (const auto& box : UIUtility::PromptBoxes()) {
            if (box && box->IsOpened()) {
                texts.push_back(box->Content());
            }
        }
        return texts;
    }
    // Matches part of a tip, so a short text could also be found inside a longer one; tests pass
    // the whole formatted text.
    bool TipShown(const std::string& text) {
        for (const std::string& tip : ShownTips()) {
            if (tip.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
    static std::string Stripped(int id, const std::string& value) {
        return TextUtility::GetTextAndFormat(id, value, CommonColor::None);
    }
    bool IsOpen(WindowEnum window) {
        UIWindow* w = UIManager::Instance()->GetWindow(window);
        return w != nullptr && w->IsOpened();
    }
    // The host's answer to a watched video: completed, then closed.
    static void WatchVideo(const std::string& placement) {
        // The order matters: a Close without an earlier Complete counts as a skipped video, as the
        // pause test shows.
        AdResult complete(placement);
        complete.state = AdState::Complete;
        ADManager::Deliver(complete);
        AdResult close(placement);
        close.state = AdState::Close;
        ADManager::Deliver(close);
    }
    // A level of n rooms per level number, so the record can stand at any of them.
    void ManyLevels(int n) {
        std::vector<std::pair<std::string, int>> levels(static_cast<std::size_t>(n), {"Room_Table", 0});
        // Index 19 is written directly, so n must be at least 20. That level gets the boss
        // position; the others stay at 0.
        levels[19].second = Config::BOSS_POS;
        WriteLevels(levels);
    }
    void PlayAndWin(int level) {
        Data().SaveLevel(level);
        StartBuilt();
        Game().Win();
    }
};

TEST_F(GameManagerTest, ShortStaminaOffersTheVideoWhichPaysAndStartsTheLevel) {
    WriteLevel("Room_Table");
    Data().SetVit(2);
    // A level costs 3, so 2 is not enough and StartGame returns false. The frame after it gives a
    // wrongly started level time to show itself.
    EXPECT_FALSE(Game().StartGame());
    Frames(1);
    EXPECT_EQ(Game().GameStatus(), GameState::Init) << "nothing starts";
    EXPECT_EQ(Data().Vit(), 2) << "nothing is charged";
    EXPECT_EQ(Prompts(), std::vector<std::string>{TextUtility::GetTextAndFormat(15, 30, CommonColor::None)});
    EXPECT_FALSE(IsOpen(WindowEnum::UIMain_Window));

    // OK asks for the video; an unfilled network answers no ad on a later frame.
    OpenPrompt()->OnOkClick();
    EXPECT_TRUE(IsOpen(WindowEnum::UIAdLoading_Window));
    Frames(AD_ANSWER_FRAMES);
    EXPECT_FALSE(IsOpen(WindowEnum::UIAdLoading_Window)) << "the answer closes the loading window";
    EXPECT_TRUE(TipShown(TextUtility::GetText(2, CommonColor::None)));
    EXPECT_EQ(Data().Vit(), 2);

    // A watched video adds 30 and starts the level, which costs 3.
    WatchVideo(Config::GET_VIT);
    Frames(1);
    EXPECT_TRUE(TipShown(Stripped(34, "+30")));
    // The delivered result alone pays: no new request was made after the failed one. 2 + 30 = 32,
    // less the 3 for the level that starts by itself, leaves 29.
    EXPECT_EQ(Data().Vit(), 2 + 30 - 3);
    EXPECT_EQ(Game().GameStatus(), GameState::Play);
    EXPECT_EQ(Raised(EventID::EVENT_START_LEVEL), 1);
    EXPECT_TRUE(IsOpen(WindowEnum::UIMain_Window));
    EXPECT_TRUE(BuildUntilDone());
}

TEST_F(GameManagerTest, AWinRewardsOnceAndShowsTheMenuSixTenthsLater) {
    WriteLevels({{"Room_Table", 0}, {"Room_Table", 0}});
    Data().SetVit(100);
    ASSERT_TRUE(Game().StartGame());
    ASSERT_TRUE(BuildUntilDone());
    EXPECT_TRUE(TipShown(Stripped(34, "-3")));
    Data().SetFreeReviveNum(2);
    WindowJournal().clear();

    Game().Win();
    EXPECT_EQ(Game().GameStatus(), GameState::Win);
    // Starting took 100 to 97 and the win gives the 3 back. The stamina is paid at once, but its
    // tip waits with the menu for 0.6 s, which is 36 frames at 60 a second: not yet shown after
    // 33, shown after 37.
    EXPECT_EQ(Data().Vit(), 100);
    EXPECT_EQ(Data().FreeReviveNum(), 0);
    EXPECT_EQ(Data().CurRecordLevel(), 1);
    EXPECT_EQ(Raised(EventID::EVENT_LEVEL_WIN), 1);
    EXPECT_EQ(Raised(EventID::EVENT_AFTER_LEVEL_WIN_AD), 1);
    Frames(33); // 0.55 s
    EXPECT_EQ(Opened("UIMenu_Window"), 0);
    EXPECT_FALSE(TipShown(Stripped(34, "+3")));
    Frames(4); // 0.617 s
    EXPECT_EQ(Opened("UIMenu_Window"), 1);
    EXPECT_TRUE(TipShown(Stripped(34, "+3")));

    // The bottle re-entering the finish, or a late loss, changes nothing.
    Game().Win();
    Game().GameOver();
    // A full second, longer than the 0.6 s delay, so a second reward or menu would have shown by
    // now.
    Frames(60);
    EXPECT_EQ(Data().Vit(), 100);
    EXPECT_EQ(Data().CurRecordLevel(), 1);
    EXPECT_EQ(Raised(EventID::EVENT_LEVEL_WIN), 1);
    EXPECT_EQ(Raised(EventID::GAME_OVER), 0);
    EXPECT_EQ(Opened("UIMenu_Window"), 1);
    EXPECT_EQ(Opened("UIFreeContinueReward_Window"), 0);
}

TEST_F(GameManagerTest, StoreReviewOncePerProcessAndMilestoneReports) {
    ManyLevels(21);
    PlayAndWin(10);
    // The review is remembered for the whole process, so this first count holds only while no
    // earlier test has won level 10.
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "store review after level 10"), 1);
    PlayAndWin(10);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "store review after level 10"), 1) << "once per process";
    // The shorter text matches a review after any level, so a total of 1 rules out one for level 9
    // too.
    PlayAndWin(9);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "store review"), 1) << "level 9 asks nothing";

    struct Case {
        int level;
        const char* report;
    };
    for (const Case& c : {Case{19, "LEVELBOSS_COMPLETE"}, Case{1, "LEVEL1_COMPLETE"}, Case{3, nullptr}}) {
        SCOPED_TRACE(c.level);
        // Each case starts with an empty log, or the reports of earlier wins would be counted too.
        log.Clear();
        PlayAndWin(c.level);
        const int reports = log.Count(engine::LogLevel::Info, "DesktopHost: reportEvent");
        if (c.report == nullptr) {
            EXPECT_EQ(reports, 0);
        } else {
            EXPECT_EQ(reports, 1);
            EXPECT_TRUE(
                log.Contains(engine::LogLevel::Info, std::string("\"eventName\":\"") + c.report + "\""));
            EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "\"exclude\":\"NE\""));
        }
    }
}

TEST_F(GameManagerTest, LossOpensOneContinueScreenAndReviveAlwaysPlaysOn) {
    WriteLevel("Room_Gap;Room_Table");
    StartBuilt();
    Game().GameOver();
    Game().GameOver();
    EXPECT_EQ(Game().GameStatus(), GameState::GameOver);
    EXPECT_EQ(Opened("UIFreeContinueReward_Window"), 1);
    EXPECT_EQ(Raised(EventID::GAME_OVER), 1);

    // With no free revives left ReviveNumUseuped is true, yet Revive still puts the game back in
    // play; the count stays at 0 rather than going to -1.
    Data().SetFreeReviveNum(0);
    EXPECT_TRUE(Game().ReviveNumUseuped());
    Game().Revive();
    EXPECT_EQ(Data().FreeReviveNum(), 0) << "never below 0";
    EXPECT_EQ(Game().GameStatus(), GameState::Play);
    EXPECT_EQ(Raised(EventID::REVIVE), 1);
    EXPECT_FALSE(Bottle().IsInAir());
    EXPECT_TRUE(Bottle().Kick()) << "a revived bottle kicks again";

    // With no level built there is nothing to revive in: the loss stands instead of a level without rooms.
    Builder().ClearLevel();
    // Set directly, so that no second loss event or continue screen gets in the way. One revive is
    // put on hand to show that a refused revive does not spend it.
    Game().m_GameState = GameState::GameOver;
    Data().SetFreeReviveNum(1);
    Game().Revive();
    EXPECT_EQ(Game().GameStatus(), GameState::GameOver);
    EXPECT_EQ(Data().FreeReviveNum(), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no level to revive in"));
}

TEST_F(GameManagerTest, VideoResultsMuteAndCloseTheLoadingWindowAndBannersComeBack) {
    WriteLevel("Room_Table");
    struct Case {
        AdType type;
        AdState state;
        bool closesLoading;
        float volume;
    };
    for (const Case& c :
         {Case{AdType::VIDEO, AdState::Show, true, 0.0f}, Case{AdType::VIDEO, AdState::Close, true, 1.0f},
          Case{AdType::INTERSTITIALVIDEO, AdState::Show, true, 0.0f},
          Case{AdType::VIDEO, AdState::START_LOAD, false, 1.0f}}) {
        SCOPED_TRACE(std::string(AdStateName(c.state)));
        // Volume and window are set again for each case, since the case before may have muted the
        // sound or closed the window.
        engine::AudioListener::SetVolume(1);
        UIManager::Instance()->ShowWindow(WindowEnum::UIAdLoading_Window);
        AdResult result("start_free_reward");
        result.type = c.type;
        result.state = c.state;
        ADManager::Deliver(result);
        EXPECT_EQ(!IsOpen(WindowEnum::UIAdLoading_Window), c.closesLoading);
        EXPECT_FLOAT_EQ(engine::AudioListener::Volume(), c.volume);
    }

    AdResult closed(Config::BANNER);
    closed.type = AdType::BANNER;
    closed.state = AdState::Close;
    ADManager::Deliver(closed);
    Frames(170); // 2.83 s
    EXPECT_FALSE(log.Contains(engine::LogLevel::Info, "ADManager: type=BANNER,adName=banner,state=NoAD"));
    // 170 + 15 = 185 frames, or 3.08 s. The log line is the answer to the new request, so the wait
    // has to cover both the 3 s and the frames the answer takes.
    Frames(15);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "ADManager: type=BANNER,adName=banner,state=NoAD"))
        << "the banner is asked for again after 3 s";

    AdResult offline("get_vit");
    offline.state = AdState::NetworkError;
    ADManager::Deliver(offline);
    Frames(1);
    EXPECT_TRUE(TipShown(TextUtility::GetText(1, CommonColor::None)));
}

TEST_F(GameManagerTest, ResultsReachScreenCallbacksUnderThePlacementName) {
    struct Screen {
        std::vector<AdState> seen;
        void OnResult(const AdResult& result) { seen.push_back(result.state); }
    } screen;
    const GameManager::AdCallback callback(&screen, &Screen::OnResult);
    Game().RegisterAdCallBack(Config::CONTINUE_FREE_REWARD, callback);
    Game().OpenVideoAd(Config::CONTINUE_FREE_REWARD);
    Frames(AD_ANSWER_FRAMES);
    // A new AdCallback built from the same object and method has to compare equal to the
    // registered one, or it would not be found. Unregistering also matters because screen lives on
    // this function's stack.
    Game().UnRegisterAdCallBack(Config::CONTINUE_FREE_REWARD,
                                GameManager::AdCallback(&screen, &Screen::OnResult));
    Game().OpenVideoAd(Config::CONTINUE_FREE_REWARD);
    Frames(AD_ANSWER_FRAMES);
    EXPECT_EQ(screen.seen, std::vector<AdState>{AdState::NoAD}) << "one result, then unregistered";
}

TEST_F(GameManagerTest, PauseStopsGameTimeAndTheTripleJumpVideoGrantsThreeKicks) {
    WriteLevel("Room_Table");
    StartBuilt();
    Game().PauseGame();
    EXPECT_EQ(Game().GameStatus(), GameState::Pause);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
    const engine::Vector3 before = Bottle().GetTransform().Position();
    // Frames go on running at time scale 0, so it is the stopped game time that holds the bottle
    // still.
    Frames(10);
    EXPECT_EQ(Bottle().GetTransform().Position(), before) << "nothing moves while paused";

    Game().OpenVideoAd(Config::TRIPLE_JUMP_REWARD);
    // The ad answer has to arrive while game time is stopped, so its delay cannot run on scaled
    // time.
    Frames(AD_ANSWER_FRAMES);
    EXPECT_EQ(Raised(EventID::CANCEL_TRIPLE_JUMP_REWARD), 1) << "no ad cancels the bonus";
    EXPECT_TRUE(TipShown(TextUtility::GetText(2, CommonColor::None)));
    EXPECT_EQ(Bottle().FlipLimit(), Config::NORMAL_FLIP_LIMIT);

    AdResult skipped(Config::TRIPLE_JUMP_REWARD);
    skipped.state = AdState::Close;
    Game().OpenVideoAd(Config::TRIPLE_JUMP_REWARD);
    ADManager::Deliver(skipped);
    EXPECT_EQ(Raised(EventID::ON_GET_TRIPLE_JUMP_REWARD_FAIL), 1) << "closed before the end";

    WatchVideo(Config::TRIPLE_JUMP_REWARD);
    EXPECT_EQ(Bottle().FlipLimit(), Config::TRIPLE_JUMP);
    EXPECT_EQ(Raised(EventID::ON_GET_TRIPLE_JUMP_REWARD), 1);

    Game().ResumeGame();
    EXPECT_EQ(Game().GameStatus(), GameState::Play);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "resume game"));
    Game().Win();
    EXPECT_EQ(Bottle().FlipLimit(), Config::NORMAL_FLIP_LIMIT) << "a win ends the bonus";
}

TEST_F(GameManagerTest, BossLevelsAndLongLevelsOfferTheStartVideo) {
    WriteLevels({{"Room_Table", 0}, {"Room_Table", Config::BOSS_POS}});
    Data().SaveLevel(0);
    EXPECT_FALSE(Game().IsBossLevel());
    // An ordinary, short level offers nothing. Either a boss level or enough length is reason for
    // the offer, so the two are tried apart.
    EXPECT_FALSE(GameUtility::ShouldTipStartFreeAwardAd());
    EXPECT_EQ(GameUtility::AddedReviveAtStart(), Config::NORMAL_START_FREE_RAWARD_REVIVE);
    Data().SaveLevel(1);
    StartBuilt();
    EXPECT_TRUE(Game().IsBossLevel());
    EXPECT_TRUE(GameUtility::ShouldTipStartFreeAwardAd());
    EXPECT_EQ(GameUtility::AddedReviveAtContinue(), Config::BOSS_CONTINUE_FREE_RAWARD_REVIVE);

    // The length is set right at the constant, so a level of exactly that length must already get
    // the offer.
    WriteLevels({{"Room_Table", 0}}, Config::PROMPT_FREE_AWARD_LENGTH);
    Data().SaveLevel(0);
    StartBuilt();
    EXPECT_TRUE(GameUtility::ShouldTipStartFreeAwardAd()) << "a level of length 94";

    EXPECT_TRUE(Game().IsBeginner());
    Game().SetIsBeginner(false);
    EXPECT_FALSE(Game().IsBeginner()) << "any value marks the guide done";
}

} // namespace
} // namespace upright::test
