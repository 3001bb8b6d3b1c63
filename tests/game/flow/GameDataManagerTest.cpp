/*
 * Checks how GameDataManager keeps stamina, level progress and settings, and how stamina comes
 * back with time. Two rates explain the expected values: a six-minute period that ends in play
 * gives five, while a whole period away gives one. Run steps frames of the virtual clock;
 * ShiftWallClock moves the wall clock alone. Results are read both through the manager and
 * straight from the store, because a later manager rebuilds the countdown from the saved stamina
 * and stamp. The runtime outlives the tests, so managers and listeners must detach when they go.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/core/Consts.h"
#include "game/core/EventDispatcher.h"
#include "game/core/EventID.h"
#include "game/core/SceneUtils.h"
#include "game/flow/CryptoPrefs.h"
#include "game/flow/GameDataManager.h"
#include "tests/game/flow/GameDataFixture.h"

namespace upright {
namespace {

class GameDataManagerTest : public test::GameDataFixture {
protected:
    GameDataManagerTest() { EventDispatcher::AddEventListener(EventID::EVENT_VIT_CHANGE, onVitChange); }
    // The dispatcher is static and outlives the fixture, while the callback captures this; left
    // registered, it would count into a destroyed object. Keeping it as a member lets both calls
    // pass the same object.
    ~GameDataManagerTest() override {
        EventDispatcher::RemoveEventListener(EventID::EVENT_VIT_CHANGE, onVitChange);
    }

    int vitChanges = 0;
    Callback<> onVitChange = Callback<>::FromCallable([this] { ++vitChanges; });
};

TEST_F(GameDataManagerTest, NewPlayerHasFullStaminaAndLevelZero) {
    GameDataManager data;
    data.Init();
    EXPECT_EQ(data.Vit(), 300);
    EXPECT_TRUE(data.VitReachMax());
    EXPECT_FLOAT_EQ(data.VitProgress(), 1.0f);
    EXPECT_FALSE(data.IsCountingDown());
    EXPECT_EQ(data.CurRecordLevel(), 0);
    EXPECT_FALSE(data.IsGameComplete());
    EXPECT_TRUE(data.Vibrate());
    EXPECT_EQ(vitChanges, 0);
    EXPECT_FALSE(Store().HasKey(Consts::CUR_TIMESTAMP_KEY)) << "nothing to catch up, nothing written";
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(GameDataManagerTest, RegeneratesFiveAfterSixMinutesOfRealTimeThenStops) {
    GameDataManager data;
    data.SetVit(297);
    EXPECT_EQ(vitChanges, 1);
    EXPECT_TRUE(data.IsCountingDown());
    EXPECT_EQ(data.GetVitCoundownStr(), "06:00");
    EXPECT_EQ(Store().GetString(Consts::CUR_TIMESTAMP_KEY), std::to_string(Now()))
        << "regeneration stamps its start at once, so a run quit within seconds still counts the time away";

    runtime.GetTime().timeScale = 0; // paused: game time stands, real time runs
    Run(1);
    EXPECT_EQ(data.GetVitCoundownStr(), "05:59");
    Run(358);
    EXPECT_EQ(data.Vit(), 297);
    const std::int64_t stamp = std::stoll(Store().GetString(Consts::CUR_TIMESTAMP_KEY, "0"));
    EXPECT_NEAR(static_cast<double>(stamp), static_cast<double>(Now() - 359'000), 1'000)
        << "the stamp is where the running period began, rewritten every 10 s";
    Run(1);
    // The period gives 297 + 5 = 302, which is cut to 300; a single event covers the step, and the
    // countdown goes back to a full 360 s.
    EXPECT_EQ(data.Vit(), 300);
    EXPECT_EQ(vitChanges, 2);
    EXPECT_FALSE(data.IsCountingDown());
    EXPECT_EQ(data.Countdown(), 360.0f);

    Run(400);
    EXPECT_EQ(data.Vit(), 300);
}

TEST_F(GameDataManagerTest, CountdownResumesWhereItStood) {
    GameDataManager data;
    data.SetVit(100);
    Run(100);
    EXPECT_EQ(data.GetVitCoundownStr(), "04:20");
    // 100 s of the 360 are used, which leaves 260 s, or 04:20. Spending takes 100 to 97 without
    // touching the countdown, so the period ends 260 s later and 97 + 5 makes 102; a restart would
    // still show 97 here.
    data.SetVit(data.Vit() - 3);
    Run(260);
    EXPECT_EQ(data.Vit(), 102) << "the spend did not restart the countdown";
    EXPECT_TRUE(data.IsCountingDown());
}

// The same hour away gives the same stamina however it passed: with the game closed (caught up at the next
// start), in the background (real time runs, no frames: one long frame on return) or with the device
// asleep (real time stops, the wall clock runs).
TEST_F(GameDataManagerTest, TimeAwayCountsTheSameHoweverItPassed) {
    enum class Away { Closed, Background, Asleep };
    GameDataManager data;
    const auto spend = [&](Away how, std::int64_t milliseconds) {
        switch (how) {
        // A second manager plays the next launch: it reads the stamina already saved and the stamp
        // rewritten here. This case returns at once, before the frames that the other two need to
        // notice the gap.
        case Away::Closed: {
            Store().SetString(Consts::CUR_TIMESTAMP_KEY, std::to_string(Now() - milliseconds));
            GameDataManager next;
            next.Init();
            return next.Vit();
        }
        case Away::Background:
            // One frame of 3,600 s spans ten periods, and they pay one each as time away, 100 to
            // 110, not the five each of periods played frame by frame.
            runtime.Step(static_cast<double>(milliseconds) / 1000.0);
            break;
        case Away::Asleep:
            Clock().ShiftWallClock(milliseconds);
            break;
        }
        Run(10); // back in play long enough for every check to run
        return data.Vit();
    };
    // An hour is 3,600,000 / 360,000 = 10 periods, so 100 becomes 110. Ten years in milliseconds
    // does not fit in 32 bits and holds 876,000 periods; the gain must stop at 300 without
    // wrapping.
    const struct {
        const char* name;
        Away how;
        int before;
        std::int64_t away;
        int after;
    } cases[] = {
        {"an hour closed", Away::Closed, 100, 3'600'000, 110},
        {"an hour in the background", Away::Background, 100, 3'600'000, 110},
        {"an hour asleep", Away::Asleep, 100, 3'600'000, 110},
        {"just under a period closed", Away::Closed, 100, 349'000, 100},
        {"just under a period in the background", Away::Background, 100, 349'000, 100},
        {"just under a period asleep", Away::Asleep, 100, 349'000, 100},
        {"ten years closed", Away::Closed, 290, 315'360'000'000, 300},
        {"ten years in the background", Away::Background, 290, 315'360'000'000, 300},
        {"ten years asleep", Away::Asleep, 290, 315'360'000'000, 300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        data.SetVit(c.before);
        Run(1);
        EXPECT_EQ(spend(c.how, c.away), c.after) << "one per whole six-minute period away";
        data.SetVit(300); // a fresh countdown for the next case
    }
}

TEST_F(GameDataManagerTest, RelaunchKeepsThePartOfAPeriodAlreadyWaited) {
    {
        GameDataManager first;
        first.Init();
        first.SetVit(100);
        Run(125); // quit with 02:05 of the period waited, after the last 10 s stamp
        ASSERT_EQ(first.GetVitCoundownStr(), "03:55");
    }
    Clock().ShiftWallClock(60'000); // a minute closed
    // The saved stamp marks where the period began, not the last save, so 125 s played and 60 s
    // closed add up to 185 s. That is under one period: no stamina yet, and 360 - 185 = 175 s, or
    // 02:55, to wait. The period then ends in play and pays the full five.
    GameDataManager second;
    second.Init();
    EXPECT_EQ(second.Vit(), 100);
    EXPECT_EQ(second.GetVitCoundownStr(), "02:55") << "the countdown does not start again at 06:00";
    Run(175);
    EXPECT_EQ(second.Vit(), 105) << "the period ends when it would have without the relaunch";
}

TEST_F(GameDataManagerTest, WallClockTimeWhileAsleepCountsAsTimeAway) {
    // A device asleep stops the monotonic clock regeneration runs on, while its wall clock goes on.
    GameDataManager data;
    data.SetVit(100);
    Run(5);
    Clock().ShiftWallClock(3'600'000);
    Run(5);
    EXPECT_EQ(data.Vit(), 110) << "one per whole period, as for time away between runs";
    // Ten whole periods move the stamp forward by exactly the hour the wall clock jumped, so only
    // the 5 + 5 s of play lie between it and now.
    EXPECT_EQ(Store().GetString(Consts::CUR_TIMESTAMP_KEY), std::to_string(Now() - 10'000))
        << "the stamp is where the running period began, ten seconds of play ago";

    // The two jumps cancel out, and 30 s of play in total cannot complete a period, so a change in
    // stamina here could only come from a clock jump. Catch-up at Init differs: there a clock set
    // back does cost stamina.
    Clock().ShiftWallClock(-7'200'000); // set back while playing: nothing is taken during play
    Run(10);
    EXPECT_EQ(data.Vit(), 110);
    Clock().ShiftWallClock(7'200'000);
    Run(10);
    EXPECT_EQ(data.Vit(), 110) << "putting the clock right again gives nothing";
}

TEST(GameDataCountdownText, MinutesAndSecondsOfTwoDigits) {
    const std::pair<float, const char*> cases[] = {{359, "05:59"}, {600, "10:00"},   {9, "00:09"},
                                                   {360, "06:00"}, {61.9f, "01:01"}, {0, "00:00"}};
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(GameDataManager::FormatCountdown(seconds), text) << seconds;
    }
}

struct CatchUpCase {
    const char* name;
    int storedVit;
    std::optional<std::string> stamp; // absent: no stamp; "now-3600000": relative to now
    int expectedVit;
    int waited = 0; // seconds of the next period already waited
};

class GameDataCatchUp : public test::GameDataFixture, public ::testing::WithParamInterface<CatchUpCase> {};

TEST_P(GameDataCatchUp, AddsOnePerWholePeriodAway) {
    const CatchUpCase& c = GetParam();
    Store().SetInt("VIT_DATA_KEY", c.storedVit);
    if (c.stamp) {
        std::string stamp = *c.stamp;
        if (stamp.starts_with("now")) {
            // The sign stays with the number: "now-3600000" is cut to "-3600000", so adding it to
            // Now gives a stamp one hour old. Other text, such as "yesterday", is stored as it is.
            stamp = std::to_string(Now() + std::stoll(stamp.substr(3)));
        }
        Store().SetString(Consts::CUR_TIMESTAMP_KEY, stamp);
    }
    GameDataManager data;
    data.Init();
    EXPECT_EQ(data.Vit(), c.expectedVit);
    // No frames run in this test, so the clock stands still and the stamp can be compared exactly.
    // With 300 or more stored there is nothing to regenerate, and the stamp is not checked.
    if (c.storedVit < 300) {
        EXPECT_EQ(Store().GetString(Consts::CUR_TIMESTAMP_KEY), std::to_string(Now() - c.waited * 1000))
            << "the stamp moves by whole periods";
    }
    if (c.expectedVit < 300) {
        EXPECT_EQ(data.GetVitCoundownStr(), GameDataManager::FormatCountdown(360.0f - c.waited))
            << "the countdown goes on from the part of a period already waited";
    }
}

// For AnHourAndAHalfPeriod, 3,780,000 ms is ten periods and 180,000 ms over: 200 becomes 210, and
// the stamp keeps the 180 s, which leaves 03:00. A future stamp counts backwards: now+3600000
// takes ten away. Case names become part of the test names, so they must be unique and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    GameData, GameDataCatchUp,
    ::testing::Values(CatchUpCase{"OneHourAway", 200, "now-3600000", 210},
                      CatchUpCase{"JustUnderOnePeriod", 200, "now-359000", 200, 359},
                      CatchUpCase{"HalfAPeriod", 200, "now-180000", 200, 180},
                      CatchUpCase{"AnHourAndAHalfPeriod", 200, "now-3780000", 210, 180},
                      CatchUpCase{"OnePeriod", 200, "now-360000", 201},
                      CatchUpCase{"CappedAtMaximum", 299, "now-36000000", 300},
                      CatchUpCase{"NoStampCountsAsNow", 200, std::nullopt, 200},
                      CatchUpCase{"UnreadableStampCountsAsNow", 200, "yesterday", 200},
                      CatchUpCase{"ClockSetBackCostsStamina", 200, "now+3600000", 190},
                      CatchUpCase{"NeverBelowZero", 5, "now+7200000", 0},
                      CatchUpCase{"FullStaysFull", 300, "now-3600000", 300},
                      CatchUpCase{"StoredValueAboveMaximumIsClamped", 500, "now-3600000", 300},
                      // now - stamp overflows 64 bits; the time away is still huge and positive.
                      CatchUpCase{"OldestPossibleStampIsCapped", 200, "-9223372036854775808", 300},
                      CatchUpCase{"LatestPossibleStampEmptiesIt", 200, "9223372036854775807", 0}),
    [](const ::testing::TestParamInfo<CatchUpCase>& info) { return std::string(info.param.name); });

// Levels 0, 1 and 2 use rooms 1, 2 and 3, whose positions are 0, 5 and 10; that is why saving
// level 1 stores LEVEL_POS 5.
TEST_F(GameDataManagerTest, LevelProgressOverAThreeLevelTable) {
    GameDataManager data;
    EXPECT_EQ(data.MaxLevel(), 2);
    EXPECT_EQ(data.CurRecordLevelPos(), 0);

    data.SaveLevel(1);
    EXPECT_EQ(data.CurRecordLevel(), 1);
    EXPECT_EQ(Store().GetInt("LEVEL_POS"), 5);
    EXPECT_FALSE(Store().HasKey("LEVEL_KEY")) << "the record level is enciphered";
    EXPECT_TRUE(CryptoPrefs::HasKey("LEVEL_KEY"));

    data.GoNextLevel();
    EXPECT_EQ(data.CurRecordLevel(), 2);
    EXPECT_EQ(data.CurRecordLevelPos(), 10);
    EXPECT_TRUE(data.IsFinalLevel());
    EXPECT_FALSE(data.IsGameComplete());

    data.GoNextLevel();
    EXPECT_TRUE(data.IsGameComplete());
    EXPECT_EQ(data.CurRecordLevel(), 2) << "the record stays on the last level";

    for (int outside : {-1, 3, 100}) {
        data.SaveLevel(outside);
        EXPECT_EQ(data.CurRecordLevel(), 2);
    }

    data.ClearData();
    EXPECT_EQ(data.CurRecordLevel(), 0);
    EXPECT_FALSE(data.IsGameComplete());
    EXPECT_EQ(data.CurRecordLevelPos(), 10) << "the stored level position is left";
}

TEST_F(GameDataManagerTest, UnreadableLevelPositionFallsBackToTheRecordLevels) {
    GameDataManager data;
    data.SaveLevel(2);
    // A value of another type under the key must not break the lookup: the position is found again
    // from record level 2, whose room 3 lies at 10.
    for (const char* foreign : {"10", "ten"}) {
        Store().SetString("LEVEL_POS", foreign);
        EXPECT_EQ(data.CurRecordLevelPos(), 10) << foreign;
    }
    Store().SetFloat("LEVEL_POS", 10.0f);
    EXPECT_EQ(data.CurRecordLevelPos(), 10);
}

TEST_F(GameDataManagerTest, MissingLevelTableNeverCompletesTheGame) {
    std::filesystem::remove(dir.Path() / "assets" / "StreamingAssets" / "Table" / "Level.csv");
    TableLoader<int, Level>::SetDataDirty(true);
    GameDataManager data;
    data.GoNextLevel();
    EXPECT_FALSE(data.IsGameComplete());
    EXPECT_EQ(data.CurRecordLevel(), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Load csv :Level fail "));
}

TEST_F(GameDataManagerTest, SettingsAndFreeRevives) {
    GameDataManager data;
    data.SetVibrate(false);
    EXPECT_FALSE(data.Vibrate());
    EXPECT_EQ(Store().GetInt("VIBRATE_SETTING_KEY", -1), 0);
    data.SetVibrate(true);
    EXPECT_TRUE(data.Vibrate());

    EXPECT_TRUE(data.ReachMaxFreeRevive());
    data.SetFreeReviveNum(data.FreeReviveNum() + 1);
    // A negative count is refused and the 1 stays. ReachMaxFreeRevive is true at 0 and false at 1,
    // so it reports that no free revives are left.
    data.SetFreeReviveNum(-1);
    EXPECT_EQ(data.FreeReviveNum(), 1);
    EXPECT_FALSE(data.ReachMaxFreeRevive());

    // Written to the store without going through the manager, so the getter has to read it there,
    // raise -7 to 0 and start the countdown itself.
    Store().SetInt("VIT_DATA_KEY", -7);
    EXPECT_EQ(data.Vit(), 0);
    EXPECT_TRUE(data.IsCountingDown()) << "reading a low value starts regeneration";
}

} // namespace
} // namespace upright

namespace upright {
namespace {

TEST_F(GameDataManagerTest, ManagerGoneWhileCountingDownLeavesNothingThatTicks) {
    {
        auto gone = std::make_unique<GameDataManager>();
        gone->SetVit(100);
        ASSERT_TRUE(gone->IsCountingDown());
    }
    // Two frames give the update queue the chance to drop the entry of the destroyed manager; one
    // left behind would keep a callback into freed memory.
    Run(2);
    for (const auto& action : SceneUtils::UpdateQueue()) {
        EXPECT_FALSE(action.IsTargetDestroyed());
    }
    auto data = std::make_unique<GameDataManager>();
    data->SetVit(50);
    EXPECT_TRUE(data->IsCountingDown());
    Run(360);
    EXPECT_EQ(data->Vit(), 55);
}

} // namespace
} // namespace upright
