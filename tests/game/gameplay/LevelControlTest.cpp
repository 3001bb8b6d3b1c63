// The level builder: rooms chained in list order whatever order their loads finish in, spawn markers,
// the bottle and camera at the start, progress, revive points, the finish, and builds that cannot finish.
#include <gtest/gtest.h>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/data/TextUtility.h"
#include "game/gameplay/FinishTrigger.h"
#include "tests/game/gameplay/GameplayFixture.h"
#include "tests/game/gameplay/HeldLoader.h"

namespace upright::test {
namespace {

// Drives the level builder through whole frames and then reads its room list. A test writes a room
// list, starts the level, steps frames until the build ends, and then places the bottle by hand to
// see which room, save point or progress value the builder derives from its x. The helpers turn
// the builder's state into plain values, so a failed comparison prints the whole chain.
class LevelControlTest : public GameplayFixture {
protected:
    // The x of each room's start point, in chain order.
    std::vector<float> StartXs() {
        std::vector<float> xs;
        for (const auto& room : Builder().Rooms()) {
            // A room that is gone gives NAN, which equals nothing, not even itself, so a
            // comparison fails in the test instead of dereferencing null.
            xs.push_back(room ? room->StartPoint()->Position().x : NAN);
        }
        return xs;
    }
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (const auto& room : Builder().Rooms()) {
            names.push_back(room ? room->RoomName : "(gone)");
        }
        return names;
    }
    // Holds the bottle where a test puts it.
    void HoldBottle(float x, float y = 3) {
        // Kinematic first, so gravity cannot carry the bottle off during the next frame. Body and
        // transform are both set, so code reading either one sees the new place at once. The body
        // stays kinematic afterwards; tests that revive switch it back themselves.
        Bottle().Body()->SetIsKinematic(true);
        Bottle().Body()->SetPosition(engine::Vector3(x, y, 143));
        Bottle().GetTransform().SetPosition(engine::Vector3(x, y, 143));
    }
    // The finish platforms under a room.
    static int Platforms(const RoomDef& room) {
        // Counts the trigger components, one to a platform, so 1 means the room carries the finish
        // and 0 that it does not.
        return static_cast<int>(room.GetGameObject().GetComponentsInChildren<FinishTrigger>(true).size());
    }
};

TEST_F(LevelControlTest, RoomsChainInListOrderAlthoughTheirLoadsFinishInReverse) {
    WriteLevel("Room_Gap;Room_Table");
    auto loader =
        std::make_unique<HeldLoader>(std::set<std::string>{"Prefab/Room/Room_Gap", "Prefab/Room/Room_Table"});
    // Taken before the move below: the manager then owns the loader, but the object stays where it
    // is, so the reference can still release loads. The loader must be in place before StartLevel,
    // or the room requests would go to the previous one and never be held.
    HeldLoader& held = *loader;
    ResourcesManager::Instance()->SetLoader(std::move(loader));
    Game().StartLevel();
    Frames(3);
    EXPECT_EQ(Names(), std::vector<std::string>{"Room_Empty"}) << "only the empty room, built at once";

    // The later room arrives first. The builder may not place it yet, because its start depends on
    // the end of Room_Gap, which is still unknown.
    held.Release("Prefab/Room/Room_Table");
    Frames(3);
    EXPECT_EQ(Names(), std::vector<std::string>{"Room_Empty"}) << "the second room waits for the first";
    // There is no bottle while rooms are outstanding; it appears in the checks below once the
    // build is done.
    EXPECT_EQ(BottleControl::Instance(), nullptr);

    held.Release("Prefab/Room/Room_Gap");
    ASSERT_TRUE(BuildUntilDone()) << Builder().BuildError();
    EXPECT_EQ(Names(), (std::vector<std::string>{"Room_Empty", "Room_Gap", "Room_Table", "Room_Empty"}));
    // Level position 0 starts at (-30, 0, 143); the rooms are 6, 8, 10 and 6 long.
    EXPECT_EQ(StartXs(), (std::vector<float>{-30, -24, -16, -6}));
    for (const auto& room : Builder().Rooms()) {
        EXPECT_FLOAT_EQ(room->GetTransform().Position().z, 143);
    }

    // Markers: the leading room's as authored, the first real room's hidden, the later ones shown.
    const auto& rooms = Builder().Rooms();
    EXPECT_TRUE(rooms[0]->SpawnPoint()->GetGameObject().ActiveSelf());
    EXPECT_FALSE(rooms[1]->SpawnPoint()->GetGameObject().ActiveSelf());
    EXPECT_TRUE(rooms[2]->SpawnPoint()->GetGameObject().ActiveSelf());
    EXPECT_TRUE(rooms[3]->SpawnPoint()->GetGameObject().ActiveSelf());

    // The bottle stands on the first real room's spawn point, the camera on it at the level's height.
    const engine::Vector3 spawn = rooms[1]->SpawnPoint()->Position();
    // The first checkpoint belongs to room 1, not room 0: the leading empty room is scenery in
    // front of the play area.
    EXPECT_EQ(Builder().LastCheckpoint(), spawn);
    EXPECT_NEAR(Bottle().GetTransform().Position().x, spawn.x, 1e-3f);
    EXPECT_NEAR(Bottle().GetTransform().Position().y, spawn.y + 0.5f, 0.05f);
    EXPECT_NEAR(CameraTransform().Position().x, spawn.x, 1e-3f);
    EXPECT_FLOAT_EQ(CameraTransform().Position().y, 3.5f);
    EXPECT_FLOAT_EQ(CameraTransform().Position().z, 134);

    // The finish sits on the last real room at its finish place.
    ASSERT_EQ(Platforms(*rooms[2]), 1);
    const auto* platform = rooms[2]->GetGameObject().GetComponentsInChildren<FinishTrigger>(true)[0];
    EXPECT_EQ(platform->GetTransform().Root()->GetGameObject().Name(), "Room_Table");
    // The trigger is a child inside the platform, so it is the trigger's parent that has to
    // coincide with the finish place.
    EXPECT_NEAR(
        glm::distance(platform->GetTransform().Parent()->Position(), rooms[2]->FinishPos()->Position()), 0.0f,
        1e-4f);
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

TEST_F(LevelControlTest, ATemplateNamedTwiceBuildsTwoRoomsAndALastRoomWithoutFinishGetsTheFinishRoom) {
    WriteLevel("Room_Table;Room_Table;Room_Gap");
    StartBuilt();
    // Room_Gap comes last in the list and offers no finish, so Room_Finish is put between it and
    // the trailing empty room. In the test above Room_Table is last and carries the platform
    // itself, so no room is added.
    EXPECT_EQ(Names(), (std::vector<std::string>{"Room_Empty", "Room_Table", "Room_Table", "Room_Gap",
                                                 "Room_Finish", "Room_Empty"}));
    const auto& rooms = Builder().Rooms();
    // Different addresses show two instances of the template, not one room listed twice.
    EXPECT_NE(rooms[1].Get(), rooms[2].Get());
    // One unbroken chain: every start point sits on the previous end point.
    for (std::size_t i = 1; i < rooms.size(); ++i) {
        EXPECT_EQ(rooms[i]->StartPoint()->Position(), rooms[i - 1]->EndPointPos()) << "room " << i;
    }
    EXPECT_EQ(Platforms(*rooms[4]), 1) << "the finish room carries the platform";
    EXPECT_EQ(Platforms(*rooms[1]) + Platforms(*rooms[2]) + Platforms(*rooms[3]), 0);
}

TEST_F(LevelControlTest, ProgressRisesFromZeroToOneAndNeverFalls) {
    WriteLevel("Room_Gap;Room_Table");
    StartBuilt();
    Frames(1);
    EXPECT_FLOAT_EQ(Builder().CurrentProgress(), 0.0f);
    // From the spawn at x = -23 to the last real room's end at x = -6: 17 units.
    const float spawnX = Builder().LastCheckpoint().x;
    struct Step {
        float x;
        float progress;
    };
    // The order matters, as each step builds on the highest progress before it. At -19 the bottle
    // has covered 4 of 17 units. The further 0.05 to -18.95 is too small to count, and going back
    // to -21 takes nothing away. At -10 it is 13 of 17. Past the end, at -2, the value stays
    // capped at 1, and a return to -12 keeps it there.
    for (const Step& step : {Step{-19, 4.0f / 17}, Step{-18.95f, 4.0f / 17}, Step{-21, 4.0f / 17},
                             Step{-10, 13.0f / 17}, Step{-6, 1.0f}, Step{-2, 1.0f}, Step{-12, 1.0f}}) {
        SCOPED_TRACE("bottle at x " + std::to_string(step.x));
        HoldBottle(step.x);
        Frames(1);
        EXPECT_NEAR(Builder().CurrentProgress(), step.progress, 1e-4f);
    }
    EXPECT_FLOAT_EQ(spawnX, -23);

    // Progress is only counted in play.
    WriteLevel("Room_Gap;Room_Table");
    StartBuilt();
    // Set directly, without the pause window. In play, x = -10 would give 13/17, so a result of 0
    // shows that the state blocks the count.
    Game().m_GameState = GameState::Pause;
    HoldBottle(-10);
    Frames(1);
    EXPECT_FLOAT_EQ(Builder().CurrentProgress(), 0.0f)
        << "a new level starts from 0; a paused one counts nothing";
}

TEST_F(LevelControlTest, ReviveRebuildsTheRoomAndStandsTheBottleOnTheSavePointBehindIt) {
    // Chain: Room_Empty -30..-24, Room_Gap -24..-16 (spawn -23, save -19),
    // Room_Table -16..-6 (spawn -14, saves -11.7 and -9), Room_Empty -6..0 (spawn -3).
    WriteLevel("Room_Gap;Room_Table");
    struct Case {
        const char* where;
        float bottleX;
        int room;
        float reviveX;
    };
    // The revive point is the last save point at or behind the bottle within its room, or the
    // room's spawn if there is none: -10 lies past -11.7 but not -9, so -11.7; -13 lies before
    // both, so -14. The empty rooms have no revive of their own: the trailing one hands over to
    // room 2 and its last save point, the leading one to room 1 and its spawn.
    for (const Case& c :
         {Case{"between the table's two save points", -10, 2, -11.7f},
          Case{"past the table's last save point", -8, 2, -9},
          Case{"before the table's first save point", -13, 2, -14},
          Case{"before the gap room's save point", -20, 1, -23},
          Case{"in the trailing empty room", -2, 2, -9}, Case{"in the leading empty room", -27, 1, -23}}) {
        SCOPED_TRACE(c.where);
        StartBuilt();
        // A raw pointer, so that the replaced room can still be compared with the new one after
        // the revive.
        RoomDef* old = Builder().Rooms()[static_cast<std::size_t>(c.room)].Get();
        HoldBottle(c.bottleX);
        // Gives the bottle back to physics before the revive, which has to work on a bottle that
        // can move.
        Bottle().Body()->SetIsKinematic(false);
        Game().m_GameState = GameState::GameOver;
        Game().Revive();
        EXPECT_EQ(Game().GameStatus(), GameState::Play);
        EXPECT_NEAR(Builder().LastCheckpoint().x, c.reviveX, 1e-4f);
        EXPECT_NEAR(Bottle().GetTransform().Position().x, c.reviveX, 1e-4f);
        EXPECT_FALSE(Bottle().IsInAir());
        EXPECT_FLOAT_EQ(CameraTransform().Position().x, c.reviveX) << "the camera snaps back to the bottle";
        RoomDef* fresh = Builder().Rooms()[static_cast<std::size_t>(c.room)].Get();
        ASSERT_NE(fresh, nullptr);
        EXPECT_NE(fresh, old) << "the room is built anew";
        // Destruction is deferred, so the old room can still be read here. These comparisons must
        // stay ahead of the Frames call below, after which the pointer may dangle.
        EXPECT_TRUE(old->GetGameObject().IsPendingDestroy());
        EXPECT_EQ(fresh->RoomName, old->RoomName);
        EXPECT_EQ(fresh->GetTransform().Position(), old->GetTransform().Position());
        Frames(2);
        // Room 2 is the last real room of this chain; the cases that rebuild room 1 have no finish
        // to restore.
        if (c.room == 2) {
            EXPECT_EQ(Platforms(*fresh), 1) << "the last real room gets its finish again";
        }
        // The new room takes the old one's slot; appending it would make five.
        EXPECT_EQ(Builder().Rooms().size(), 4u);
    }
}

TEST_F(LevelControlTest, RoomsTwoBehindTheBottleSleepAndWakeWhenItGoesBack) {
    // Chain: Room_Empty -30..-24, Room_Gap -24..-16, Room_Table -16..-6, Room_Gap -6..2, Room_Table 2..12,
    // Room_Empty 12..18.
    WriteLevel("Room_Gap;Room_Table;Room_Gap;Room_Table");
    StartBuilt();
    ASSERT_EQ(Builder().Rooms().size(), 6u);
    const auto awake = [&] {
        std::vector<int> flags;
        for (const auto& room : Builder().Rooms()) {
            // A destroyed room counts as asleep here, so the list keeps one flag for each slot and
            // the positions stay comparable.
            flags.push_back(room && room->GetGameObject().ActiveSelf() ? 1 : 0);
        }
        return flags;
    };
    const auto actors = [] { return engine::PhysicsWorld::Current()->ActorCount(); };
    Frames(1);
    // The baseline, taken with all six rooms awake. It is compared after the last case, when four
    // of them sleep.
    const std::size_t allActors = actors();
    struct Case {
        const char* where;
        float bottleX;
        std::vector<int> awake;
    };
    // With the bottle in slot i, the slots below i - 1 sleep. At x = 5 it is in slot 4, so 0, 1
    // and 2 sleep while 3, directly behind, stays awake. The jump from there back to slot 2 has to
    // wake slots 1 and 2 in a single frame.
    const std::vector<Case> cases = {
        {"in the first real room", -23, {1, 1, 1, 1, 1, 1}},
        {"in the second", -10, {0, 1, 1, 1, 1, 1}},
        {"in the third", 0, {0, 0, 1, 1, 1, 1}},
        {"in the fourth", 5, {0, 0, 0, 1, 1, 1}},
        {"blown back into the second", -10, {0, 1, 1, 1, 1, 1}},
        {"in the trailing empty room", 15, {0, 0, 0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        HoldBottle(c.bottleX);
        Frames(1);
        EXPECT_EQ(awake(), c.awake);
    }
    EXPECT_LT(actors(), allActors) << "a sleeping room keeps no bodies or colliders in the physics world";

    // A revive in the fourth room rebuilds it awake and leaves the rooms far behind asleep.
    HoldBottle(5);
    // The bottle was last in the trailing room, where slot 3 slept; this frame wakes it before the
    // revive.
    Frames(1);
    Bottle().Body()->SetIsKinematic(false);
    Game().m_GameState = GameState::GameOver;
    Game().Revive();
    Frames(2);
    EXPECT_EQ(awake(), (std::vector<int>{0, 0, 0, 1, 1, 1}));
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

TEST_F(LevelControlTest, ARoomThatCannotBeBuiltEndsTheBuildAndTheMenuComesBack) {
    struct Case {
        const char* rooms;
        const char* error;
    };
    // Three ways to fail: a missing room in the middle of good ones, a template that loads but
    // lacks the component the builder needs, and a list with nothing else in it.
    for (const Case& c : {Case{"Room_Table;Room_Missing;Room_Gap", "Prefab/Room/Room_Missing"},
                          Case{"Room_NoDef;Room_Table", "Room_NoDef has no RoomDef"},
                          Case{"Room_Missing", "Prefab/Room/Room_Missing"}}) {
        SCOPED_TRACE(c.rooms);
        WriteLevel(c.rooms);
        // Emptied each round, so that the count of 1 menu opening below covers this attempt alone.
        WindowJournal().clear();
        // Read before StartGame, which takes the cost, so that equality after the failure proves
        // the refund.
        const int vit = Data().Vit();
        // The start itself succeeds; the failure shows up later, while the rooms are being built.
        ASSERT_TRUE(Game().StartGame());
        EXPECT_FALSE(BuildUntilDone());
        Frames(2);
        EXPECT_TRUE(Builder().BuildFailed());
        EXPECT_FALSE(Builder().IsBuilt());
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.error)) << Builder().BuildError();
        EXPECT_NE(Builder().BuildError().find("could not be built"), std::string::npos)
            << Builder().BuildError();
        EXPECT_TRUE(Builder().Rooms().empty()) << "nothing half-built stays";
        EXPECT_EQ(Game().GameStatus(), GameState::Init);
        EXPECT_EQ(Data().Vit(), vit) << "the failed attempt costs nothing";
        EXPECT_EQ(Opened("UIMenu_Window"), 1);
        PromptBox* told = OpenPrompt();
        ASSERT_NE(told, nullptr) << "the player is told, not dropped at the menu without a word";
        EXPECT_EQ(told->Content(), TextUtility::GetTextAndFormat(GameManager::TEXT_LEVEL_FAILED_REFUNDED,
                                                                 Config::VIT_COST_PER_LEVEL));
        told->OnOkClick();
        EXPECT_FALSE(UIManager::Instance()->GetWindow(WindowEnum::UIMain_Window)->IsOpened());
        // The menu can start again, and a good level then plays.
        WriteLevel("Room_Table");
        ASSERT_TRUE(Game().StartGame());
        ASSERT_TRUE(BuildUntilDone()) << Builder().BuildError();
        EXPECT_EQ(Game().GameStatus(), GameState::Play);
        EXPECT_EQ(Data().Vit(), vit - Config::VIT_COST_PER_LEVEL);
        // Undoes the cost of the good level so that every round starts with the same stamina. The
        // log is cleared too, or an error of this round could satisfy the next round's check.
        Data().SetVit(vit);
        log.Clear();
    }
    // A restart is not paid for, so its failure gives nothing back either.
    WriteLevel("Room_Missing");
    const int vit = Data().Vit();
    Game().RestartCurLevel();
    EXPECT_FALSE(BuildUntilDone());
    EXPECT_EQ(Game().GameStatus(), GameState::Init);
    // A refund made by mistake would show here as vit plus the level cost.
    EXPECT_EQ(Data().Vit(), vit);
    ASSERT_NE(OpenPrompt(), nullptr);
    EXPECT_EQ(OpenPrompt()->Content(), TextUtility::GetText(GameManager::TEXT_LEVEL_FAILED))
        << "no stamina is promised back for an attempt that cost none";
}

TEST_F(LevelControlTest, AMissingLevelRowIsReportedAndLeavesTheMenu) {
    WriteLevel("Room_Table");
    Data().SaveLevel(0);
    TableLoader<int, Level>::SetDataDirty(true);
    // Four header rows, then the data: level 0 points to room list 9, which the other table does
    // not have. The temporary stream closes at the end of the statement, so the file is complete
    // before StartLevel reads it.
    std::ofstream(assets.Path() / "StreamingAssets/Table/Level.csv")
        << "level,room\nint,int\n-,-\n-,-\n0,9\n";
    Game().StartLevel();
    // No frame has run since StartLevel: a missing row is found during the call, before any room
    // is requested.
    EXPECT_TRUE(Builder().BuildFailed());
    EXPECT_NE(Builder().BuildError().find("no room list 9"), std::string::npos) << Builder().BuildError();
    EXPECT_NE(Builder().BuildError().find("Table/RandomRoom.csv"), std::string::npos)
        << "the log names the file to look at: " << Builder().BuildError();
    ASSERT_NE(OpenPrompt(), nullptr) << "the menu comes back with a word for the player";
    EXPECT_EQ(Game().GameStatus(), GameState::Init);
    EXPECT_EQ(Opened("UIMenu_Window"), 1);
}

} // namespace
} // namespace upright::test

namespace upright::test {
namespace {

TEST_F(LevelControlTest, ADamagedTableGivesTheStaminaBackAndSaysSo) {
    struct Case {
        const char* table;
        const char* text;
    };
    // The first row has a word in an int column and a quote that is never closed; the second has
    // just the open quote.
    for (const Case& c :
         {Case{"RandomRoom", "id,roomList,levelPos,roomLength\nint,string,int,float\n-,-,-,-\n"
                             "-,-,-,-\n1,Room_Table,zero,\"30\n"},
          Case{"Level", "level,room\nint,int\n-,-\n-,-\n0,\"1\n"}}) {
        SCOPED_TRACE(c.table);
        // Writes sound tables first, so exactly one of the two is damaged in each round.
        WriteLevel("Room_Table");
        std::ofstream(assets.Path() / "StreamingAssets/Table" / (std::string(c.table) + ".csv")) << c.text;
        // Both tables are marked for rereading, since the one damaged in the round before has to
        // be replaced as well.
        TableLoader<int, Level>::SetDataDirty(true);
        TableLoader<int, RandomRoom>::SetDataDirty(true);
        // Drops the level kept from an earlier round, so that the start has to look it up in the
        // tables again.
        Builder().SetCurLevel(nullptr);
        const int vit = Data().Vit();
        Game().StartGame();
        Frames(2);
        EXPECT_TRUE(Builder().BuildFailed());
        EXPECT_EQ(Game().GameStatus(), GameState::Init);
        EXPECT_EQ(Data().Vit(), vit) << "the 3 stamina are given back";
        const std::string file = "Table/" + std::string(c.table) + ".csv";
        // Either level is accepted; what counts is that the message names the file.
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, file) ||
                    log.Contains(engine::LogLevel::Exception, file))
            << "the log names the damaged file: " << ::testing::PrintToString(log.Errors());
        EXPECT_TRUE(UIManager::Instance()->IsWindowOpen(WindowEnum::UIMenu_Window));
        PromptBox* told = OpenPrompt();
        ASSERT_NE(told, nullptr) << "no blank screen and no silent menu";
        EXPECT_EQ(told->Content(), TextUtility::GetTextAndFormat(GameManager::TEXT_LEVEL_FAILED_REFUNDED,
                                                                 Config::VIT_COST_PER_LEVEL));
        told->OnOkClick();
        log.Clear();
    }
}

} // namespace
} // namespace upright::test
