// The bottle: the kick's launch and flip, the flip limit, landing rules, losing on "Ground", vibration.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/EventID.h"
#include "tests/game/gameplay/GameplayFixture.h"

namespace upright::test {
namespace {

class BottleControlTest : public GameplayFixture {
protected:
    BottleControlTest() {
        // One physics step per frame, so step counts are times.
        engine::Screen::SetTargetFrameRate(50);
    }
    // The frame rate is global and outlives the fixture, so it goes back to the 60 that the other
    // fixtures' frame counts assume.
    ~BottleControlTest() override { engine::Screen::SetTargetFrameRate(60); }

    // A long table on "Default" whose top is at y = 0, and the bottle standing on it at x = 0.
    BottleControl& BottleOnTable() {
        // The box is centred at y = -0.5 and 1 high, which puts its top at 0. Along x it runs from
        // -10 to 30, so a kick of about 2.3 from x = 0 comes down on it again.
        Box("Table", engine::Vector3(10, -0.5f, 0), engine::Vector3(40, 1, 4), engine::Layers::DEFAULT);
        const auto bottle =
            ResourcesManager::Instance()->LoadAssetSync<engine::Template>(LevelControl::BOTTLE_PATH);
        // An ASSERT cannot be used here: it returns without a value, and this function returns a
        // reference.
        EXPECT_NE(bottle, nullptr);
        BottleControl* control = bottle->Instantiate()->GetComponent<BottleControl>();
        control->ChangeMoveDirection(Direction::Right);
        control->SpawnAtPosition(engine::Vector3(0, 0, 0));
        Frames(5); // settle on the table
        return *control;
    }
    engine::GameObject& Box(const std::string& name, engine::Vector3 position, engine::Vector3 size,
                            int layer) {
        engine::GameObject& box = engine::GameObject::Create(name);
        box.SetLayer(layer);
        box.GetTransform().SetPosition(position);
        box.AddComponent<engine::BoxCollider>().SetSize(size);
        return box;
    }
    // A contact from the object with one point of the given normal, as the physics layer reports it.
    static engine::Collision Contact(engine::GameObject& other, engine::Vector3 normal) {
        // Only the normal is filled in, and the last vector is zero, so contacts differ in nothing
        // but the object hit and its normal. The object needs a BoxCollider, which Box gives it.
        engine::ContactPoint point;
        point.normal = normal;
        return engine::Collision(other.GetComponent<engine::BoxCollider>(), nullptr, &other, {point},
                                 engine::Vector3(0.0f));
    }
    // Takes the shorter way round the circle, so angles on both sides of upright count as close:
    // 359 and 1 differ by 358, and min(358, 2) gives 2.
    static float AngleGap(float a, float b) {
        const float d = std::fmod(std::abs(a - b), 360.0f);
        return std::min(d, 360.0f - d);
    }
    // Counts matching log lines since the fixture was built. Tests compare two readings, because
    // the spawn's own contact may already have added one.
    int Vibrations() const { return log.Count(engine::LogLevel::Info, "DesktopHost: vibrate 50 ms"); }
};

TEST_F(BottleControlTest, KickLaunchesFliesAndFlipsUprightByTheNumbers) {
    BottleControl& bottle = BottleOnTable();
    const engine::Vector3 start = bottle.GetTransform().Position();
    ASSERT_FALSE(bottle.IsInAir());
    ASSERT_TRUE(bottle.Kick());
    const engine::Vector3 launch = bottle.Body()->Velocity();
    EXPECT_FLOAT_EQ(launch.x, 2.615f);
    EXPECT_FLOAT_EQ(launch.y, 11.138f);
    EXPECT_FLOAT_EQ(launch.z, 0.0f);
    // Launch speed over gravity is the rise time, 0.444 s; 1.6 times that is about 0.7105 s. The
    // flip therefore ends after the apex but before the landing at about 0.888 s.
    EXPECT_NEAR(bottle.FlipDuration(), 11.138f / 25.082f * 1.6f, 1e-5f);
    EXPECT_NEAR(bottle.FlipDuration(), 0.71f, 0.005f);

    float apex = start.y;
    float halfwayAngle = -1;
    float uprightAngle = -1;
    // Stays -1 when the bottle is still flying after 60 steps (1.2 s), which the ASSERT_GT below
    // turns into a failure.
    int landedAt = -1;
    for (int step = 1; step <= 60 && landedAt < 0; ++step) {
        Frames(1);
        apex = std::max(apex, bottle.GetTransform().Position().y);
        // Step 18 is 0.36 s into a flip of 0.71 s, or 0.34 s when a step turns by the time before
        // it. That makes about 182 or 172 degrees, both inside the tolerance of 12.
        if (step == 18) {
            halfwayAngle = bottle.BodyAngle();
        }
        // Step 37 is 0.74 s: past the end of the flip at 0.7105 s and still short of the landing.
        if (step == 37) {
            uprightAngle = bottle.BodyAngle();
            EXPECT_TRUE(bottle.IsInAir()) << "the flip ends before the landing";
        }
        if (!bottle.IsInAir()) {
            landedAt = step;
        }
    }
    // 2.47 in continuous time; the 0.02 s steps (velocity first, then position) lose v·dt/2 of it.
    const float g = 25.082f;
    // With these numbers the continuous apex of 2.473 loses 11.138 * 0.02 / 2 = 0.111, so about
    // 2.36 is expected.
    const float dt = 0.02f;
    EXPECT_NEAR(apex - start.y, 11.138f * 11.138f / (2 * g) - 11.138f * dt / 2, 0.02f) << "apex of one kick";
    EXPECT_NEAR(halfwayAngle, 180.0f, 12.0f) << "half the flip is half a turn";
    EXPECT_LT(AngleGap(uprightAngle, 0.0f), 0.01f) << "the flip ends exactly upright";
    ASSERT_GT(landedAt, 0) << "the bottle lands on the table";
    // Up and down again takes 2 * 11.138 / 25.082 = 0.888 s. At 2.615 per second forward that
    // gives the 2.32 checked next.
    EXPECT_NEAR(landedAt * 0.02f, 0.888f, 0.05f);
    EXPECT_NEAR(bottle.GetTransform().Position().x - start.x, 2.32f, 0.15f)
        << "one kick carries 2.32 forward";
    EXPECT_FLOAT_EQ(bottle.Body()->Velocity().x, 0.0f) << "landing stops the slide";
    EXPECT_EQ(bottle.Jumps(), 0);
    // Another 0.6 s shows that the landing holds: the bottle has neither tipped over nor left the
    // table.
    Frames(30);
    EXPECT_LT(AngleGap(bottle.BodyAngle(), 0.0f), 0.5f) << "the bottle stands on the table";
    EXPECT_FALSE(bottle.IsInAir());
}

TEST_F(BottleControlTest, TheFlipTurnsToTheNextUprightAndOnceMoreInTheAir) {
    struct Case {
        float bodyAngle;
        bool secondKick;
        float turn;
    };
    // A flip ends at an upright, but a short remainder gets a full turn on top: from 300 only 60
    // degrees are left, so the turn is 420. From 10 the remaining 350 are enough, and from 0 it is
    // one whole turn.
    for (const Case& c :
         {Case{300, false, 420}, Case{10, false, 350}, Case{0, false, 360}, Case{0, true, 720}}) {
        SCOPED_TRACE("angle " + std::to_string(c.bodyAngle) + (c.secondKick ? ", kicked again" : ""));
        BottleControl& bottle = BottleOnTable();
        // The body angle grows against the z rotation, hence the minus sign; the check below
        // confirms that the angle reads back as it was set.
        bottle.Body()->SetRotation(engine::EulerToQuaternion(engine::Vector3(0, 0, -c.bodyAngle)));
        EXPECT_NEAR(bottle.BodyAngle(), c.bodyAngle, 0.01f);
        ASSERT_TRUE(bottle.Kick());
        if (c.secondKick) {
            Frames(5);
            // The first flip has already turned the bottle, so the expected turn is worked out
            // from the angle it has now. At 40 degrees, for example, it would be 320 to the next
            // upright plus 360, or 680.
            const float angle = bottle.BodyAngle();
            ASSERT_TRUE(bottle.Kick());
            EXPECT_NEAR(bottle.FlipTurn(), 360.0f - angle + 360.0f, 0.01f)
                << "a kick in the air turns once more";
        } else {
            EXPECT_NEAR(bottle.FlipTurn(), c.turn, 0.01f);
            // Halfway through the flip the turn is linear in time; each step turns by the time before it.
            Frames(18);
            // 17 steps are 0.34 s, about 0.48 of a 0.71 s flip. A turn of 420 from 300 has then
            // covered about 201 degrees and stands near 141.
            const float progress = 17 * 0.02f / bottle.FlipDuration();
            EXPECT_LT(AngleGap(bottle.BodyAngle(), c.bodyAngle + c.turn * progress), 1.0f);
        }
        runner.GetRuntime().GetScene().DestroyAll();
        Frames(1);
    }
}

// Spin the bottle brings into a flip (a knock on a wall, a wobble on landing, a launcher's throw) or picks up
// during it must not add to the scripted turn: the flip still ends exactly upright and stays so until it
// lands.
TEST_F(BottleControlTest, LeftoverSpinNeitherBendsTheFlipNorTheUprightHoldAfterIt) {
    struct Case {
        const char* what;
        float spin;       // radians per second about the forward axis
        int spinAtStep;   // physics steps after the kick; 0 sets it just before the kick
        bool kickedInAir; // the flip under test is a second kick
    };
    // The steps are chosen against a flip of 0.71 s and a landing near 0.89 s: step 15 (0.30 s)
    // falls inside the flip, step 38 (0.76 s) between its end and the landing.
    for (const Case& c :
         {Case{"still", 0, 0, false}, Case{"a wobble on landing", 6, 0, false},
          Case{"a wobble the other way", -6, 0, false}, Case{"a launcher's throw", 14, 0, false},
          Case{"a knock mid-flip", 9, 15, false}, Case{"a knock after the flip", -9, 38, false},
          Case{"spinning into a kick in the air", 12, 0, true}}) {
        SCOPED_TRACE(c.what);
        BottleControl& bottle = BottleOnTable();
        if (c.kickedInAir) {
            ASSERT_TRUE(bottle.Kick());
            Frames(6);
        }
        // Set after the optional first kick and right before the kick under test, so that kick has
        // to deal with spin that is already there.
        if (c.spinAtStep == 0) {
            bottle.Body()->SetAngularVelocity(engine::Vector3(0, 0, c.spin));
        }
        ASSERT_TRUE(bottle.Kick());
        float worst = 0;
        int heldSteps = 0;
        for (int step = 1; step <= 60 && bottle.IsInAir(); ++step) {
            // The spin is set before the frame runs, so the physics step of this very frame
            // already has it.
            if (step == c.spinAtStep) {
                bottle.Body()->SetAngularVelocity(engine::Vector3(0, 0, c.spin));
            }
            Frames(1);
            // The flip's rotation is upright from the step whose timer reaches the flip's length.
            if (bottle.IsInAir() && step * 0.02f > bottle.FlipDuration() + 0.02f) {
                worst = std::max(worst, AngleGap(bottle.BodyAngle(), 0.0f));
                // Without this count the test could pass on no samples at all, since worst starts
                // at 0. A flight from the table gives about seven, from step 37 to the landing
                // near step 44.
                ++heldSteps;
            }
        }
        EXPECT_GT(heldSteps, 2) << "the bottle flies on upright for a while before it lands";
        EXPECT_LT(worst, 0.01f) << "degrees off upright between the end of the flip and the landing";
        EXPECT_FALSE(bottle.IsInAir());
        runner.GetRuntime().GetScene().DestroyAll();
        Frames(1);
    }
}

TEST_F(BottleControlTest, FlipLimitRefusesTheThirdKickUntilResetOrTheTripleJumpBonus) {
    BottleControl& bottle = BottleOnTable();
    auto* sparks =
        bottle.GetGameObject().FindChild("TripleEff/Sparks")->GetComponent<engine::ParticleSystem>();
    engine::GameObject* marker = bottle.GetGameObject().FindChild("TripleMark");
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(bottle.FlipLimit(), Config::NORMAL_FLIP_LIMIT);
    ASSERT_TRUE(bottle.Kick());
    Frames(5);
    ASSERT_TRUE(bottle.Kick());
    Frames(5);
    // Taken right before the refused kick with no frame in between, so gravity cannot change the
    // velocity and an exact comparison works.
    const engine::Vector3 before = bottle.Body()->Velocity();
    EXPECT_FALSE(bottle.Kick()) << "a third kick at limit 2";
    EXPECT_EQ(bottle.Jumps(), 2);
    EXPECT_EQ(bottle.Body()->Velocity(), before) << "a refused kick changes nothing";
    // Clears the count while the bottle is still in the air, so the next kick is the first of a
    // new chain and not the third.
    bottle.ResetJumps();
    EXPECT_TRUE(bottle.Kick()) << "accepted after ResetJumps";
    EXPECT_FALSE(marker->ActiveSelf()) << "the marker belongs to the third kick of a chain only";

    // Raising the limit keeps the kicks already made. The one after ResetJumps counts as 1, so the
    // two kicks below bring the count to 3.
    bottle.SetFlipLimit(Config::TRIPLE_JUMP);
    EXPECT_TRUE(sparks->IsPlaying()) << "the bonus plays its emitters";
    EXPECT_TRUE(bottle.Kick());
    Frames(3);
    EXPECT_TRUE(bottle.Kick());
    EXPECT_EQ(bottle.Jumps(), 3);
    EXPECT_TRUE(marker->ActiveSelf()) << "the third kick shows its marker";
    EXPECT_FALSE(bottle.Kick()) << "no fourth kick";
    bottle.SetFlipLimit(Config::NORMAL_FLIP_LIMIT);
    EXPECT_FALSE(sparks->IsPlaying());
}

TEST_F(BottleControlTest, OnlyUpwardContactsAfterTheTakeOffLandAndOncePerFrame) {
    BottleControl& bottle = BottleOnTable();
    // The shelf hangs far above the bottle and serves only as the other object in handmade
    // contacts; physics does not bring the two together here.
    engine::GameObject& shelf = Box("Shelf", engine::Vector3(0, 30, 0), engine::Vector3(1, 1, 1), 0);
    struct Case {
        const char* what;
        int framesAfterKick;
        engine::Vector3 normal;
        bool lands;
    };
    // Gives the 45-degree normal unit length: 0.707 in both x and y. The steep case has y = 0.174,
    // so the limit for a landing lies somewhere between these two.
    const float s = std::sqrt(0.5f);
    for (const Case& c :
         {Case{"a top, in the kick's frame", 0, {0, 1, 0}, false},
          Case{"a top, two frames after the kick", 2, {0, 1, 0}, false},
          Case{"a top, three frames after the kick", 3, {0, 1, 0}, true},
          Case{"a wall on the left", 5, {1, 0, 0}, false}, Case{"a wall on the right", 5, {-1, 0, 0}, false},
          Case{"an underside", 5, {0, -1, 0}, false}, Case{"a slope of 45 degrees", 5, {s, s, 0}, true},
          Case{"a steep slope of 10 degrees", 5, {0.985f, 0.174f, 0}, false}}) {
        SCOPED_TRACE(c.what);
        // Cases that do not land leave their kick counted. Without the reset the first two would
        // use up the limit of 2, and the third case's kick would be refused.
        bottle.ResetJumps();
        ASSERT_TRUE(bottle.Kick());
        Frames(c.framesAfterKick);
        bottle.OnCollisionEnter(Contact(shelf, c.normal));
        EXPECT_EQ(!bottle.IsInAir(), c.lands);
        EXPECT_EQ(bottle.Jumps(), c.lands ? 0 : 1);
        // Moves on to a new frame, so that a landing in one case cannot block the next through the
        // once-per-frame rule.
        Frames(1);
    }

    // Two landing contacts in one frame land once: what happens between them stays.
    ASSERT_TRUE(bottle.Kick());
    // The kick above is the second of its chain, as the steep slope did not land, and still fits
    // the limit of 2. Four frames take it past the time in which a top is ignored.
    Frames(4);
    bottle.OnCollisionEnter(Contact(shelf, {0, 1, 0}));
    ASSERT_FALSE(bottle.IsInAir());
    // A landing sets the x velocity to 0, so a value of 3 that survives the next contact shows
    // that the contact was not handled as a landing.
    bottle.Body()->SetVelocity(engine::Vector3(3, 0, 0));
    bottle.OnCollisionEnter(Contact(shelf, {0, 1, 0}));
    EXPECT_FLOAT_EQ(bottle.Body()->Velocity().x, 3.0f) << "a second landing in the same frame";
    Frames(1);
    bottle.OnCollisionEnter(Contact(shelf, {0, 1, 0}));
    EXPECT_FLOAT_EQ(bottle.Body()->Velocity().x, 0.0f) << "the next frame lands again";
}

TEST_F(BottleControlTest, GroundLosesEvenRightAfterAKickAndTheBottleTumbles) {
    BottleControl& bottle = BottleOnTable();
    engine::GameObject& floor = Box("Floor", engine::Vector3(0, -40, 0), engine::Vector3(1, 1, 1),
                                    engine::Layers::NameToLayer("Ground"));
    // Has to come before the loss, because counting starts with this call. The reference stays
    // live, so overs rises with each later event.
    const int& overs = Raised(EventID::GAME_OVER);
    Game().m_GameState = GameState::Play;
    ASSERT_TRUE(bottle.Kick());
    // No frame has passed since the kick. A top would be ignored this early, but the ground loses
    // at once.
    bottle.OnCollisionEnter(Contact(floor, {0, 1, 0}));
    EXPECT_EQ(Game().GameStatus(), GameState::GameOver) << "the first frame after a kick";
    EXPECT_EQ(overs, 1);
    EXPECT_TRUE(bottle.IsInAir()) << "an upward contact with the ground is no landing";
    const engine::Vector3 spin = bottle.Body()->AngularVelocity();
    EXPECT_GT(glm::length(spin), 1.0f) << "the bottle tumbles";
    EXPECT_FLOAT_EQ(bottle.Body()->Velocity().y, 0.0f);
    // Takes the flip limit out of the picture: with the count cleared, only the lost level can
    // refuse the kick.
    bottle.ResetJumps();
    EXPECT_FALSE(bottle.Kick()) << "no kicks once the level is lost";
    bottle.OnCollisionEnter(Contact(floor, {0, 1, 0}));
    EXPECT_EQ(overs, 1) << "a lost level is not lost again";
    EXPECT_EQ(Opened("UIFreeContinueReward_Window"), 1);
}

TEST_F(BottleControlTest, FallingOffTheTableOntoTheGroundLosesThroughRealContacts) {
    BottleControl& bottle = BottleOnTable();
    // Only a short table: the kick lands beyond it, on the floor.
    engine::Destroy(engine::GameObject::Find("Table"));
    // Runs from x = -0.5 to 0.5 with its top at 0 like the table's, so the bottle keeps its
    // footing when the table goes. A kick carries it well past the edge.
    Box("Stool", engine::Vector3(0, -0.5f, 0), engine::Vector3(1, 1, 4), engine::Layers::DEFAULT);
    // The floor's top is at y = -1, one unit below the stool's, so the bottle falls a little
    // longer than it would onto the table.
    Box("Floor", engine::Vector3(0, -1.5f, 0), engine::Vector3(40, 1, 4),
        engine::Layers::NameToLayer("Ground"));
    Frames(2);
    Game().m_GameState = GameState::Play;
    ASSERT_TRUE(bottle.Kick());
    // Two seconds, more than twice the flight of 0.888 s, which leaves ample time for the extra
    // drop.
    Frames(100);
    EXPECT_EQ(Game().GameStatus(), GameState::GameOver);
    EXPECT_GT(bottle.GetTransform().Position().x, 1.0f);
}

TEST_F(BottleControlTest, ContactsVibrateAtMostEverySixTenthsAndNeverWhenSwitchedOff) {
    BottleControl& bottle = BottleOnTable();
    engine::GameObject& shelf = Box("Shelf", engine::Vector3(0, 30, 0), engine::Vector3(1, 1, 1), 0);
    // 40 frames are 0.8 s, longer than the 0.6 s pause between vibrations, so the first contact
    // below is free to vibrate.
    Frames(40); // past the spawn's own contact
    const int before = Vibrations();
    // A contact every 0.08 s for 1.28 s: vibrations at 0, 0.64 and 1.28 s only.
    for (int i = 0; i < 17; ++i) {
        // A sideways normal is no landing, which shows that vibration does not depend on one.
        // After a vibration the contact at 0.56 s comes too early and the one at 0.64 s is the
        // next to count.
        bottle.OnCollisionEnter(Contact(shelf, {1, 0, 0}));
        Frames(4);
    }
    EXPECT_EQ(Vibrations() - before, 3);
    Data().SetVibrate(false);
    // Waits out the pause after the last vibration, so the silence that follows can only come from
    // the switch. The contacts in the loop are spaced 0.8 s apart for the same reason.
    Frames(40);
    for (int i = 0; i < 5; ++i) {
        bottle.OnCollisionEnter(Contact(shelf, {1, 0, 0}));
        Frames(40);
    }
    EXPECT_EQ(Vibrations() - before, 3) << "vibration switched off";
}

TEST_F(BottleControlTest, TheLosingHitVibratesAndTheTumbleAfterItDoesNot) {
    BottleControl& bottle = BottleOnTable();
    engine::GameObject& floor = Box("Floor", engine::Vector3(0, -40, 0), engine::Vector3(1, 1, 1),
                                    engine::Layers::NameToLayer("Ground"));
    engine::GameObject& chair = Box("Chair", engine::Vector3(0, 30, 0), engine::Vector3(1, 1, 1), 0);
    Frames(40); // past the spawn's own contact
    Game().m_GameState = GameState::Play;
    const int before = Vibrations();
    bottle.OnCollisionEnter(Contact(floor, {0, 1, 0}));
    ASSERT_EQ(Game().GameStatus(), GameState::GameOver);
    EXPECT_EQ(Vibrations() - before, 1) << "the losing hit";
    // The continue screen stays up while the bottle tumbles into the floor and the furniture.
    for (int i = 0; i < 10; ++i) {
        // With 0.8 s between hits the pause would let all ten vibrate; it is the lost level that
        // keeps them silent.
        Frames(40);
        bottle.OnCollisionEnter(Contact(i % 2 == 0 ? chair : floor, {1, 0, 0}));
    }
    EXPECT_EQ(Vibrations() - before, 1) << "hits after the loss vibrated";
    // A revive puts the level back in play, and contacts vibrate again.
    Game().m_GameState = GameState::Play;
    Frames(40);
    bottle.OnCollisionEnter(Contact(chair, {1, 0, 0}));
    EXPECT_EQ(Vibrations() - before, 2);
}

TEST_F(BottleControlTest, TheTumbleIsTheSameForTheSameSeed) {
    std::vector<engine::Vector3> spins;
    for (int run = 0; run < 2; ++run) {
        BottleControl& bottle = BottleOnTable();
        // Seeded after the bottle is built and settled, so random draws made on the way there
        // cannot shift the tumble's numbers.
        engine::Random::Seed(42);
        Game().m_GameState = GameState::Play;
        // Ends the level directly, without a contact, so the spin depends on the seed and not on
        // how the bottle hit something.
        Game().GameOver();
        spins.push_back(bottle.Body()->AngularVelocity());
        runner.GetRuntime().GetScene().DestroyAll();
        Frames(1);
    }
    EXPECT_EQ(spins[0], spins[1]);
}

} // namespace
} // namespace upright::test
