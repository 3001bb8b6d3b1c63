// Props that change the bottle's course: the fan's push by the numbers, the relaunchers (water cooler,
// mushroom, toaster) that reset the jumps before they kick, the grill that ends the attempt only while it
// burns, and the cars that carry the bottle.
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/props/CopCar.h"
#include "game/props/DeskFanBlow.h"
#include "game/props/FireGrill.h"
#include "game/props/MonsterCar.h"
#include "game/props/Mushroom.h"
#include "game/props/RoomToaster.h"
#include "game/props/WaterCooler.h"
#include "tests/game/props/PropsFixture.h"

namespace upright::test {
namespace {

// Checks each prop by building it from JSON, handing it contacts or trigger entries directly,
// running game time and reading the bottle's state. Most tests first use up the bottle's kicks,
// because a kick that then succeeds proves the prop reset the count beforehand. The fan test
// measures one physics step instead, and the two vehicle tests follow the bottle's parent as it is
// taken and released. Since the callbacks are called by hand, the moment of each touch is exact,
// and the waits between them decide which part of a routine is seen.
class VehiclesAndForcesTest : public PropsFixture {
protected:
    // A level being played, the bottle standing on Room_Table's table and out of kicks.
    BottleControl& PlayingBottleWithoutKicks() {
        WriteLevel("Room_Table");
        StartBuilt();
        Frames(10);
        BottleControl& bottle = Bottle();
        // Kick returns false once the jumps reach the flip limit, so the loop ends with the count
        // full. From here a kick can only succeed after something resets the count, which is how
        // the tests recognise a launcher.
        while (bottle.Kick()) {
        }
        EXPECT_EQ(bottle.Jumps(), bottle.FlipLimit());
        return bottle;
    }
    // Dereferences the collider without a check, so the bottle must already have one.
    static engine::Collider& ColliderOf(BottleControl& bottle) {
        return *bottle.GetComponent<engine::Collider>();
    }
    static engine::GameObject& ObjectOf(BottleControl& bottle) { return bottle.GetGameObject(); }
};

// The expected push is blowPower * (1 - offset / maxDistance), with the offset signed along X.
// With power 10 and reach 2, offset 1 gives 10 * (1 - 0.5) = 5. Offset -1 lies on the other side
// of the fan and gives 10 * 1.5 = 15, stronger than at the fan itself.
TEST_F(VehiclesAndForcesTest, TheFanPushesByItsFigureAndLetsGoBeyondReach) {
    struct Case {
        float offset;       // bottle X right of the fan
        float acceleration; // units/s² expected
        bool tracking;      // still tracked after the step
    };
    for (const Case c :
         {Case{0, 10, true}, Case{1, 5, true}, Case{2, 0, true}, Case{-1, 15, true}, Case{2.5f, 0, false}}) {
        SCOPED_TRACE(c.offset);
        auto& fan = Build<DeskFanBlow>(R"({"name": "Fan", "components": [
            {"type": "Transform", "position": [3, 0, 0]},
            {"type": "BoxCollider", "isTrigger": true, "size": [1, 1, 1]},
            {"type": "DeskFanBlow", "maxDistance": 2, "blowPower": 10}]})");
        engine::GameObject& bottle = Player("Bottle");
        // The bottle hangs 20 units above the fan, yet the expected figures use only the X offset:
        // height must not weaken the push.
        bottle.GetTransform().SetPosition(engine::Vector3(3 + c.offset, 20, 0));
        auto& body = bottle.AddComponent<engine::Rigidbody>();
        // With gravity off and the body starting at rest, the velocity after the step comes from
        // the fan.
        body.SetUseGravity(false);
        fan.OnTriggerEnter(*bottle.GetComponent<engine::Collider>());
        ASSERT_EQ(fan.TrackingBottle(), &bottle.GetTransform());
        PhysicsSteps(1);
        // One step from rest gives speed = acceleration * step time, so the acceleration can be
        // read back from the velocity without a longer run.
        EXPECT_NEAR(body.Velocity().x, c.acceleration * engine::Time::FIXED_DELTA_TIME, 1e-4f);
        // At offset 2 the factor is exactly 0: no push, but the bottle is still tracked. Tracking
        // ends only once the factor is negative, as at 2.5.
        EXPECT_EQ(fan.TrackingBottle() != nullptr, c.tracking);
        // Both objects go at once rather than at the end of a frame, so the next case starts with
        // one fan and one bottle.
        engine::DestroyImmediate(&fan.GetGameObject());
        engine::DestroyImmediate(&bottle);
    }
    // The logged power is the bare factor before blowPower is applied: 1 - 2.5 / 2 = -0.25 in the
    // last case.
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Lost tracking bottle for power -0.25"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Lost tracking bottle"), 1);
}

// Each launcher meets a bottle that has no kicks left. A count of 1 afterwards can only mean a
// reset to 0 followed by one accepted kick; a refused kick would leave the count at the limit.
TEST_F(VehiclesAndForcesTest, LaunchersResetTheJumpsSoTheirKickIsNeverRefused) {
    struct Case {
        std::string name, json;
        // Seconds between the touch and the kick; 0 means the kick happens inside the callback.
        // The loop only tests whether it is above zero, and the wait itself is a fixed two frames.
        float kickAfter;
    };
    const Case cases[] = {
        {"WaterCooler", R"({"name": "Cooler", "components": [{"type": "BoxCollider"},
            {"type": "WaterCooler", "particles": "Spout"}], "children": [
            {"name": "Spout", "components": [{"type": "ParticleSystem"}]}]})",
         0},
        {"Mushroom", R"({"name": "Mushroom", "components": [{"type": "BoxCollider"}, {"type": "Mushroom"}]})",
         0.02f},
        {"RoomToaster", R"({"name": "Toaster", "components": [{"type": "BoxCollider", "isTrigger": true},
            {"type": "RoomToaster"}]})",
         0},
    };
    BottleControl& bottle = PlayingBottleWithoutKicks();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject& prop = Build(c.json);
        Frames(1);
        // The launcher before this one left the count at 1, so the kicks are used up again for
        // every case.
        while (bottle.Kick()) {
        }
        // GetComponent gives null for a component the prop lacks, which picks the branch. The
        // toaster's collider is a trigger, so it is entered with a collider rather than a contact.
        if (auto* cooler = prop.GetComponent<WaterCooler>()) {
            cooler->OnCollisionEnter(Contact(ObjectOf(bottle)));
        } else if (auto* mushroom = prop.GetComponent<Mushroom>()) {
            mushroom->OnCollisionEnter(Contact(ObjectOf(bottle)));
        } else {
            prop.GetComponent<RoomToaster>()->OnTriggerEnter(ColliderOf(bottle));
        }
        if (c.kickAfter > 0) {
            // Still at the limit here: the mushroom delays the reset along with the kick.
            EXPECT_EQ(bottle.Jumps(), bottle.FlipLimit()) << "the mushroom kicks a moment later";
            Frames(2);
        }
        EXPECT_EQ(bottle.Jumps(), 1) << "the count was reset, then the kick counted";
        EXPECT_GT(bottle.Body()->Velocity().y, 5) << "and the bottle flies up again";
        // Removed before the next prop is built, so the bottle deals with one launcher at a time.
        engine::DestroyImmediate(&prop);
    }
}

TEST_F(VehiclesAndForcesTest, TheWaterCoolerKicksAtEveryTouchAndTheFirstSprayStopsTheSecondEarly) {
    BottleControl& bottle = PlayingBottleWithoutKicks();
    auto& cooler = Build<WaterCooler>(R"({"name": "Cooler", "components": [{"type": "BoxCollider"},
        {"type": "WaterCooler", "particles": "Spout"}], "children": [
        {"name": "Spout", "components": [{"type": "ParticleSystem"}]}]})");
    const auto* spout = cooler.GetGameObject().FindChild("Spout")->GetComponent<engine::ParticleSystem>();
    Frames(1);
    EXPECT_FALSE(spout->IsPlaying()) << "a cooler starts dry";
    cooler.OnCollisionEnter(Contact(ObjectOf(bottle)));
    EXPECT_EQ(bottle.Jumps(), 1);
    Seconds(1);
    cooler.OnCollisionEnter(Contact(ObjectOf(bottle)));
    EXPECT_EQ(bottle.Jumps(), 1) << "the second touch kicks again from a fresh count";
    EXPECT_EQ(Played("hydrant"), 2);
    // Now 1 + 1.2 = 2.2 s after the first touch, just before its routine ends.
    Seconds(1.2);
    EXPECT_TRUE(spout->IsPlaying());
    // At 2.4 s the first routine is over, while 2.3 s from the second touch would be 3.3 s. A
    // stopped spray here therefore comes from the first touch.
    Seconds(0.2);
    EXPECT_FALSE(spout->IsPlaying()) << "2.3 s after the first touch its routine stops the spray";
}

TEST_F(VehiclesAndForcesTest, TheMushroomBouncesOnceForItsLifeAndItsCapSinksAndComesBack) {
    BottleControl& bottle = PlayingBottleWithoutKicks();
    // The mushroom's own Y and the cap's local Y are both 1, so the height the cap sinks from and
    // the height it returns to are the same number.
    auto& mushroom = Build<Mushroom>(R"({"name": "Mushroom", "components": [
        {"type": "Transform", "position": [0, 1, 0]}, {"type": "BoxCollider"}, {"type": "Mushroom",
         "m_trans": "Cap"}], "children": [{"name": "Cap", "components": [{"type": "Transform",
         "position": [0, 1, 0]}]}]})");
    const engine::Transform& cap = mushroom.GetGameObject().FindChild("Cap")->GetTransform();
    mushroom.OnCollisionEnter(Contact(ObjectOf(bottle)));
    EXPECT_TRUE(mushroom.IsTriggered());
    // Long enough for the delayed kick and for the cap to be down; by 0.3 s in all it must be back
    // within 0.0001 of its start.
    Seconds(0.1);
    EXPECT_NEAR(cap.LocalPosition().y, 0.94f, 0.02f) << "the cap sinks m_offset_y below the mushroom's own Y";
    Seconds(0.2);
    EXPECT_NEAR(cap.LocalPosition().y, 1, 1e-4f) << "and springs back";
    EXPECT_EQ(Played("mushrooms"), 1);
    // The first bounce left the count at 1, and a second one would leave 1 as well. Using up the
    // kicks makes the two outcomes differ: 1 if it bounces again, the limit if it does not.
    while (bottle.Kick()) {
    }
    mushroom.OnCollisionEnter(Contact(ObjectOf(bottle)));
    // Outlasts the mushroom's kick delay; checking at once would also pass for a kick that was
    // still to come.
    Seconds(0.1);
    EXPECT_EQ(bottle.Jumps(), bottle.FlipLimit()) << "a fired mushroom does not bounce again";
    EXPECT_EQ(Played("mushrooms"), 1);
}

TEST_F(VehiclesAndForcesTest, TheToasterPopsItsToastsAfterTheKickAndParksThemWhenInactive) {
    BottleControl& bottle = PlayingBottleWithoutKicks();
    // The toasts start kinematic at Y 30, far above the bottle, so their pop can be measured
    // without the bottle getting in the way.
    auto& toaster = Build<RoomToaster>(R"({"name": "Toaster", "components": [
        {"type": "BoxCollider", "isTrigger": true}, {"type": "RoomToaster", "firstToast": "Toast1",
         "secondToast": "Toast2"}], "children": [
        {"name": "Toast1", "components": [{"type": "Transform", "position": [-0.1, 30, 0]},
            {"type": "BoxCollider", "size": [0.1, 0.2, 0.2]}, {"type": "Rigidbody", "isKinematic": true}]},
        {"name": "Toast2", "components": [{"type": "Transform", "position": [0.1, 30, 0]},
            {"type": "BoxCollider", "size": [0.1, 0.2, 0.2]}, {"type": "Rigidbody", "isKinematic": true}]}]})");
    auto* toast = toaster.GetGameObject().FindChild("Toast1")->GetComponent<engine::Rigidbody>();
    toaster.OnTriggerEnter(ColliderOf(bottle));
    EXPECT_EQ(bottle.Jumps(), 1);
    EXPECT_TRUE(toast->IsKinematic()) << "the toasts wait 0.1 s";
    // This is 0.06 s after the pop, so a toast lifted from 30 to about 30.5 has had little time to
    // drop back under 30.3.
    Seconds(0.16);
    EXPECT_FALSE(toast->IsKinematic());
    EXPECT_GT(toast->Position().y, 30.3f) << "popped up half a unit";
    toaster.OnTriggerEnter(ColliderOf(bottle));
    EXPECT_EQ(bottle.Jumps(), 1) << "every entry launches again";

    // No frame runs between this call and the checks: the toasts must be parked during the
    // deactivation itself, made kinematic again and moved to the layer without collisions.
    toaster.GetGameObject().SetActive(false);
    EXPECT_TRUE(toast->IsKinematic());
    EXPECT_EQ(toast->GetGameObject().Layer(), engine::Layers::IGNORE_COLLISION);
}

// Follows the grill through two full burns and into a third. The flames light about 1 s after the
// start, go out a little after 3 s, and light again about every 4 s.
TEST_F(VehiclesAndForcesTest, TheGrillEndsTheAttemptOnlyWhileItsFlamesBurn) {
    BottleControl& bottle = PlayingBottleWithoutKicks();
    auto& grill =
        Build<FireGrill>(R"({"name": "Grill", "components": [{"type": "BoxCollider", "isTrigger": true},
        {"type": "FireGrill"}], "children": [{"name": "Flames", "components": [{"type": "ParticleSystem"}]}]})");
    const auto* flames = grill.GetGameObject().FindChild("Flames")->GetComponent<engine::ParticleSystem>();
    Frames(1);
    EXPECT_FALSE(flames->IsPlaying()) << "the grill starts cold";
    struct Step {
        double at;
        bool burning;
    };
    // The one frame already run counts towards the clock, so each step's time is measured from the
    // grill's creation. The loop waits only the difference: from 0.9 to 1.1 it runs 0.2 s.
    double now = 1.0 / FRAMES_PER_SECOND;
    for (const Step s : {Step{0.9, false}, Step{1.1, true}, Step{3.0, true}, Step{3.2, false},
                         Step{4.9, false}, Step{5.1, true}, Step{7.2, false}}) {
        SCOPED_TRACE(s.at);
        Seconds(s.at - now);
        now = s.at;
        EXPECT_EQ(grill.IsBurning(), s.burning);
        EXPECT_EQ(flames->IsPlaying(), s.burning);
        // Contact is reported only while the grill is cold, because during a burn it would end the
        // attempt and with it the rest of the steps. Stay is tried as well as enter, since either
        // could end the attempt.
        if (!s.burning) {
            grill.OnTriggerEnter(ColliderOf(bottle));
            grill.OnTriggerStay(ColliderOf(bottle));
            EXPECT_EQ(Game().GameStatus(), GameState::Play) << "a bottle on a cold grill survives";
        }
    }
    // One sound for each burn, not for each step: the steps at 1.1 and 3.0 s fall into the same
    // burn, and 5.1 s is the second.
    EXPECT_EQ(Played("grill_flame"), 2);
    Seconds(9.1 - now); // burning again
    ASSERT_TRUE(grill.IsBurning());
    // The stranger comes first, as the bottle's contact changes the game state for good.
    grill.OnTriggerEnter(*Stranger().GetComponent<engine::Collider>());
    EXPECT_EQ(Game().GameStatus(), GameState::Play) << "only the bottle burns";
    // Uses stay without a new enter, so a bottle already resting on the grill is caught when the
    // flames light.
    grill.OnTriggerStay(ColliderOf(bottle));
    EXPECT_EQ(Game().GameStatus(), GameState::GameOver);
}

TEST_F(VehiclesAndForcesTest, ThePoliceCarDrivesOnceForItsLife) {
    BottleControl& bottle = BottleAt(engine::Vector3(0, 2, 0));
    // The script sits on the child, and its destination is a sibling rather than a child of the
    // car, so the target stays put while the car drives towards it.
    auto& car = Build<CopCar>(
        R"({"name": "CopCar", "components": [{"type": "Transform", "position": [0, 0, 10]}], "children": [
        {"name": "Car", "components": [{"type": "BoxCollider"}, {"type": "CopCar", "destination": "Stop",
         "duration": 1}], "children": [{"name": "Beacon", "active": false, "components": [
            {"type": "SpriteRenderer"}]}]},
        {"name": "Stop", "components": [{"type": "Transform", "position": [5, 0, 0]}]}]})");
    const engine::GameObject& beacon = *car.GetGameObject().FindChild("Beacon");
    car.OnCollisionEnter(Contact(Stranger()));
    EXPECT_FALSE(car.Moving()) << "only the bottle starts it";
    car.OnCollisionEnter(Contact(ObjectOf(bottle)));
    EXPECT_TRUE(car.Moving());
    EXPECT_EQ(bottle.GetTransform().Parent(), &car.GetTransform()) << "the bottle rides along";
    EXPECT_TRUE(beacon.ActiveSelf()) << "the lights come on";
    EXPECT_EQ(Played("police_car"), 1);
    // The drive lasts 1 s; the extra tenth lets it finish, with X going from 0 to 5.
    Seconds(1.1);
    EXPECT_NEAR(car.GetTransform().Position().x, 5, 1e-3f);
    // The bottle has to be let go first; otherwise the next check could not tell a new pick-up
    // from the old one.
    car.OnCollisionExit(Contact(ObjectOf(bottle)));
    EXPECT_EQ(bottle.GetTransform().Parent(), nullptr);
    car.OnCollisionEnter(Contact(ObjectOf(bottle)));
    EXPECT_EQ(bottle.GetTransform().Parent(), nullptr) << "a car that drove does not take the bottle again";
    EXPECT_EQ(Played("police_car"), 1);
}

// Leaves and touches the truck halfway through its drive. The touch takes the bottle, lights the
// halo and plays the sound each time, but the drive and the wheel spins are started only once.
TEST_F(VehiclesAndForcesTest, AMonsterTruckTouchedWhileDrivingCarriesAgainWithoutRestarting) {
    BottleControl& bottle = BottleAt(engine::Vector3(0, 2, 0));
    auto& truck = Build<MonsterCar>(
        R"({"name": "Monster", "components": [{"type": "Transform", "position": [0, 0, 10]}, {"type": "BoxCollider"},
        {"type": "MonsterCar", "thisTransform": ".", "wheels": ["WheelA", "WheelB"], "lightHalo": "Halo",
         "destination": "Stop", "duration": 2}], "children": [
        {"name": "WheelA"}, {"name": "WheelB"}, {"name": "Halo", "active": false},
        {"name": "Stop", "components": [{"type": "Transform", "position": [8, 0, 0]}]}]})");
    const engine::GameObject& halo = *truck.GetGameObject().FindChild("Halo");
    truck.OnCollisionEnter(Contact(ObjectOf(bottle)));
    EXPECT_TRUE(halo.ActiveSelf());
    EXPECT_EQ(truck.WheelSpins(), 2u);
    // Half of the 2 s drive, so both a finished and a restarted drive would be told apart from one
    // that goes on.
    Seconds(1);
    const float midway = truck.GetTransform().Position().x;
    truck.OnCollisionExit(Contact(ObjectOf(bottle)));
    EXPECT_FALSE(halo.ActiveSelf());
    EXPECT_EQ(bottle.GetTransform().Parent(), nullptr);
    truck.OnCollisionEnter(Contact(ObjectOf(bottle)));
    EXPECT_EQ(bottle.GetTransform().Parent(), &truck.GetTransform());
    // One spin for each of the two wheels; starting them again on the second touch would give 4.
    EXPECT_EQ(truck.WheelSpins(), 2u) << "no second set of spins";
    EXPECT_EQ(Played("monster_truck"), 2);
    // A restarted drive would read about 0 here instead of 1.
    EXPECT_NEAR(truck.MoveTween().Elapsed(), 1, 0.03f) << "the drive goes on, not over";
    EXPECT_GT(midway, 0.5f);
    // The bottle is still a child of the truck at this moment, so unless it is released it would
    // be deactivated along with it.
    truck.GetGameObject().SetActive(false);
    EXPECT_FALSE(truck.Moving());
    EXPECT_EQ(truck.WheelSpins(), 0u);
    EXPECT_EQ(bottle.GetTransform().Parent(), nullptr) << "a truck going away leaves the bottle in the scene";
}

} // namespace
} // namespace upright::test
