// How a landing, a crash and a win feel: the bottle's landing event, the sounds, the dust and the squash
// of the model, and the camera's shake on a crash; played through real physics on the fixture rooms.
#include <gtest/gtest.h>

#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/EventID.h"
#include "game/gameplay/BottleFeel.h"
#include "game/gameplay/CameraShake.h"
#include "tests/game/gameplay/GameplayFixture.h"

namespace upright::test {
namespace {

class BottleFeelTest : public GameplayFixture {
protected:
    BottleFeelTest() { engine::GameObject::Find("Main Camera")->AddComponent<CameraShake>(); }
    // Builds the level, then notes each landing after the bottle's own listener has answered it.
    void StartListening(const std::string& rooms) {
        WriteLevel(rooms);
        StartBuilt();
        EventDispatcher::AddEventListener(EventID::EVENT_BOTTLE_LAND,
                                          Callback<int>::FromCallable([this](int kicks) {
                                              landings.push_back(kicks);
                                              squashAtLanding = Feel().SquashNow();
                                          }));
    }
    BottleFeel& Feel() { return *Bottle().GetComponent<BottleFeel>(); }
    engine::ParticleSystem& Emitter(const char* name) {
        return *Bottle().GetGameObject().FindChild(name)->GetComponent<engine::ParticleSystem>();
    }
    // Whether a 2D sound of that clip plays within a few frames (its clip comes through the resource queue).
    bool Plays(const std::string& clip) {
        for (int frame = 0; frame < 5; ++frame) {
            for (auto* player : AudioManager::Instance()->Audio2DInUsed()) {
                if (player->IsPlayingClip("Audio/" + clip)) {
                    return true;
                }
            }
            Frames(1);
        }
        return false;
    }
    // Frames until the bottle lands (at most two seconds); false when it did not.
    bool FlyUntilLanded() {
        const std::size_t before = landings.size();
        for (int i = 0; i < 120 && landings.size() == before; ++i) {
            Frames(1);
        }
        return landings.size() > before;
    }

    std::vector<int> landings;
    float squashAtLanding = 1;
};

TEST_F(BottleFeelTest, ALandingSoundsPuffsAndSquashesOnceThenTheBottleStandsAsBefore) {
    // Room_Table: the bottle spawns on the table and one kick lands it on the table again or the shelf.
    StartListening("Room_Table");
    Frames(30);
    EXPECT_TRUE(landings.empty()) << "standing on the spawn point is no landing";

    ASSERT_TRUE(Bottle().Kick());
    ASSERT_TRUE(FlyUntilLanded());
    EXPECT_EQ(landings, std::vector<int>{1}) << "one landing, after one kick";
    EXPECT_TRUE(Plays("SoundEffect/bottle_land"));
    EXPECT_GT(Emitter("Dust").ParticleCount(), 0) << "a dust puff at the foot";
    EXPECT_EQ(Emitter("Sparkle").ParticleCount(), 0) << "sparks are for a double flip";
    EXPECT_NEAR(squashAtLanding, 1.0f - Feel().SquashFor(1), 1e-4f) << "squashed at the moment of landing";

    Frames(60);
    EXPECT_EQ(landings.size(), 1u) << "resting on the top lands no more";
    EXPECT_FLOAT_EQ(Feel().SquashNow(), 1.0f) << "the model is back to its height";
    EXPECT_EQ(Bottle().GetGameObject().FindChild("Model")->GetTransform().LocalScale(),
              engine::Vector3(1, 1, 1));
    EXPECT_EQ(Game().GameStatus(), GameState::Play);
}

TEST_F(BottleFeelTest, ALandingCarriesTheKicksOfItsFlight) {
    StartListening("Room_Table");
    ASSERT_TRUE(Bottle().Kick());
    Frames(4); // a quick second kick still comes down on the table, from -22 to about -19.5
    ASSERT_TRUE(Bottle().Kick()) << "a second kick in the air";
    ASSERT_TRUE(FlyUntilLanded());
    EXPECT_EQ(landings, std::vector<int>{2});
    EXPECT_TRUE(Plays("SoundEffect/land_double"));
    EXPECT_GT(Emitter("Sparkle").ParticleCount(), 0);
}

TEST_F(BottleFeelTest, TheResponseGrowsWithTheKicksOfTheFlight) {
    StartListening("Room_Table");
    struct Case {
        int kicks;
        const char* sound;
        bool sparks;
    };
    for (const Case& c : {Case{1, "SoundEffect/bottle_land", false}, Case{2, "SoundEffect/land_double", true},
                          Case{3, "SoundEffect/land_double", true}}) {
        SCOPED_TRACE(c.kicks);
        Emitter("Sparkle").Clear();
        EventDispatcher::TriggerEvent(EventID::EVENT_BOTTLE_LAND, c.kicks);
        EXPECT_TRUE(Plays(c.sound));
        EXPECT_EQ(Emitter("Sparkle").ParticleCount() > 0, c.sparks);
        EXPECT_NEAR(squashAtLanding, 1.0f - Feel().SquashFor(c.kicks), 1e-4f);
        Frames(60);
    }
    EXPECT_GT(Feel().SquashFor(2), Feel().SquashFor(1)) << "a double flip squashes deeper";
}

TEST_F(BottleFeelTest, ACrashThudsAndShakesTheCameraWhichComesBackToTheLevelsHeight) {
    StartListening("Room_Table");
    engine::Transform& camera = CameraTransform();
    const engine::Vector3 before = camera.Position();
    const engine::Quaternion rotation = camera.Rotation();
    // Dropped between the table (to -19) and the shelf (from -17.5), the bottle meets the floor.
    Bottle().Body()->SetPosition(engine::Vector3(-18.25f, 1.5f, 143));
    bool shook = false;
    for (int i = 0; i < 90 && Game().GameStatus() != GameState::GameOver; ++i) {
        Frames(1);
    }
    ASSERT_EQ(Game().GameStatus(), GameState::GameOver);
    ASSERT_TRUE(CameraShake::Instance()->IsShaking());
    EXPECT_TRUE(Plays("SoundEffect/bottle_crash"));
    EXPECT_TRUE(landings.empty()) << "the floor is no landing";
    for (int i = 0; i < 40; ++i) {
        Frames(1);
        shook = shook || camera.Position().y != before.y;
        EXPECT_FLOAT_EQ(camera.Position().z, before.z);
    }
    EXPECT_TRUE(shook);
    EXPECT_FALSE(CameraShake::Instance()->IsShaking());
    EXPECT_FLOAT_EQ(camera.Position().y, before.y) << "the shake leaves the camera where it was";
    EXPECT_EQ(camera.Rotation(), rotation);
}

TEST_F(BottleFeelTest, AWinPopsAndSquashes) {
    StartListening("Room_Table");
    EventDispatcher::TriggerEvent(EventID::EVENT_AFTER_LEVEL_WIN_AD);
    EXPECT_LT(Feel().SquashNow(), 1.0f);
    EXPECT_TRUE(Plays("SoundEffect/confetti_pop"));
    EXPECT_GT(Emitter("Sparkle").ParticleCount(), 0);
}

} // namespace
} // namespace upright::test
