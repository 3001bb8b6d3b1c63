// The finish and the triple-jump pickup, reached by a kicked bottle through real physics; and a level
// played headless from taps to the win.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/EventID.h"
#include "game/data/TextUtility.h"
#include "game/gameplay/FinishTrigger.h"
#include "tests/game/gameplay/GameplayFixture.h"

namespace upright::test {
namespace {

class LevelGoalsTest : public GameplayFixture {
protected:
    // Kicks, then lets the bottle fly for the given seconds.
    void KickAndFly(float seconds) {
        ASSERT_TRUE(Bottle().Kick());
        Frames(static_cast<int>(seconds * 60));
    }
    // A falling crate that is not the bottle, dropped at x.
    void DropCrate(float x, float y) {
        engine::GameObject& crate = engine::GameObject::Create("Crate");
        crate.GetTransform().SetPosition(engine::Vector3(x, y, 143));
        crate.AddComponent<engine::BoxCollider>().SetSize(engine::Vector3(0.3f));
        crate.AddComponent<engine::Rigidbody>();
    }
    // Drops the bottle onto the finish platform of Room_Pickup (at x -15).
    void HoldBottleAboveFinish() {
        Bottle().Body()->SetVelocity(engine::Vector3(0.0f));
        Bottle().Body()->SetPosition(engine::Vector3(-15, 2.5f, 143));
    }
    engine::GameObject* Pickup() {
        return Builder().Rooms()[1]->GetGameObject().FindChild("TripleJumpPickup");
    }
};

TEST_F(LevelGoalsTest, ThreeTapsCarryTheBottleOverTheTableAndShelfOntoTheFinish) {
    // Room_Table at x -24..-14: spawn -22, table to -19, shelf -17.5..-14.5, finish platform at -15.
    WriteLevel("Room_Table");
    StartBuilt();
    const int& afterWin = Raised(EventID::EVENT_AFTER_LEVEL_WIN_AD);
    auto* confetti = engine::GameObject::Find("Room_Table/FinishPlatform/Confetti")
                         ->GetComponent<engine::ParticleSystem>();
    EXPECT_EQ(confetti->ParticleCount(), 0);

    KickAndFly(1.2f);
    EXPECT_FALSE(Bottle().IsInAir()) << "landed on the table";
    EXPECT_EQ(Game().GameStatus(), GameState::Play);
    KickAndFly(1.2f);
    EXPECT_FALSE(Bottle().IsInAir()) << "landed on the shelf";
    EXPECT_EQ(Game().GameStatus(), GameState::Play);
    EXPECT_GT(Builder().CurrentProgress(), 0.5f);
    KickAndFly(1.2f);
    EXPECT_EQ(Game().GameStatus(), GameState::Win);
    EXPECT_EQ(afterWin, 1) << "one win however long the bottle stays in the trigger";
    EXPECT_EQ(Data().CurRecordLevel(), 0) << "the last level of the table stays the record";
    EXPECT_TRUE(Data().IsGameComplete());

    // The confetti and the sound start with the after-win event, next to the bottle.
    EXPECT_TRUE(confetti->IsPlaying());
    EXPECT_GE(confetti->ParticleCount(), 1);
    EXPECT_NEAR(confetti->GetTransform().Position().x, Bottle().GetTransform().Position().x + 1.5f, 0.3f);
    auto* sound =
        engine::GameObject::Find("Room_Table/FinishPlatform/Goal")->GetComponent<engine::AudioSource>();
    ASSERT_NE(sound, nullptr);
    EXPECT_NE(sound->Clip(), nullptr);
}

TEST_F(LevelGoalsTest, ThingsThatAreNotTheBottleTriggerNothing) {
    WriteLevel("Room_Pickup");
    StartBuilt();
    const float pickupX = Pickup()->GetTransform().Position().x;
    DropCrate(-15, 3);     // onto the finish platform
    DropCrate(pickupX, 4); // through the pickup
    Frames(90);
    EXPECT_EQ(Game().GameStatus(), GameState::Play);
    EXPECT_TRUE(Pickup()->ActiveSelf());
    EXPECT_EQ(OpenPrompt(), nullptr);
}

TEST_F(LevelGoalsTest, ThePickupPausesTheGameAndOffersTheVideo) {
    WriteLevel("Room_Pickup");
    StartBuilt();
    const int& cancels = Raised(EventID::CANCEL_TRIPLE_JUMP_REWARD);
    ASSERT_TRUE(Bottle().Kick());
    for (int i = 0; i < 60 && Game().GameStatus() == GameState::Play; ++i) {
        Frames(1);
    }
    EXPECT_EQ(Game().GameStatus(), GameState::Pause) << "the bottle flew through the pickup";
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_FALSE(Pickup()->ActiveSelf());
    PromptBox* prompt = OpenPrompt();
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->Content(), TextUtility::GetTextAndFormat(36, 60, CommonColor::None));
    const engine::Vector3 frozen = Bottle().GetTransform().Position();
    Frames(30);
    EXPECT_EQ(Bottle().GetTransform().Position(), frozen) << "paused in mid-air";

    prompt->OnCancelClick();
    EXPECT_EQ(cancels, 1);
    Game().ResumeGame();
    Frames(90);
    EXPECT_FALSE(Bottle().IsInAir()) << "the flight goes on after the pause";

    // A revive rebuilds the room: the pickup is back.
    Game().Revive();
    ASSERT_NE(Pickup(), nullptr);
    EXPECT_TRUE(Pickup()->ActiveSelf());
}

TEST_F(LevelGoalsTest, ALostBottleTumblingThroughThePickupOrOntoTheFinishChangesNothing) {
    WriteLevel("Room_Pickup");
    StartBuilt();
    ASSERT_TRUE(Bottle().Kick());
    Game().GameOver(); // lost in flight, as on touching the ground
    Frames(60);
    EXPECT_EQ(Game().GameStatus(), GameState::GameOver) << "no pause over a lost level";
    EXPECT_TRUE(Pickup()->ActiveSelf());
    EXPECT_EQ(OpenPrompt(), nullptr);

    HoldBottleAboveFinish();
    Frames(60);
    EXPECT_EQ(Game().GameStatus(), GameState::GameOver) << "a lost bottle landing on the finish wins nothing";
}

} // namespace
} // namespace upright::test
