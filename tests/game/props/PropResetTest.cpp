// Props come back as authored: the resetter restores what its flags name when the prop goes inactive, a
// revive rebuilds the room fresh even while the bottle rides one of its props, and a room that only sleeps
// keeps its props as they are.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "game/gameplay/RoomDef.h"
#include "game/props/GarbageCan.h"
#include "game/props/MailBox.h"
#include "game/props/RoomObjectResetter.h"
#include "game/props/SkateboardMover.h"
#include "game/props/Twinkle.h"
#include "tests/game/props/PropsFixture.h"

namespace upright::test {
namespace {

// Calls the props' collision and trigger handlers directly, runs the headless game for some
// frames, then takes the prop or its room away and compares what is left with what was read
// before. Three ways out are covered: SetActive(false), which lets a resetter act; SetAsleep,
// which hides a room but keeps its state; and GameOver with Revive, which puts a new room object
// in place of the old one. The moved state has to be proved before the way out, or a reset could
// not be told from a prop that never moved.
class PropResetTest : public PropsFixture {};

// Builds a fresh prop for each flag combination, moves, turns and spins it, then deactivates it.
// The cases with a single flag on show that a flag restores its own part and leaves the others
// alone.
TEST_F(PropResetTest, TheResetterPutsBackWhatItsFlagsNameWhenThePropGoesInactive) {
    struct Case {
        bool position, rotation, rigidbody;
    };
    const engine::Vector3 authored(1, 2, 0);
    for (const Case c : {Case{true, false, false}, Case{false, true, false}, Case{false, false, true},
                         Case{true, true, true}, Case{false, false, false}}) {
        // Message prints a bool as a word, so the first case is traced as "truefalsefalse".
        SCOPED_TRACE(::testing::Message() << c.position << c.rotation << c.rigidbody);
        const auto flag = [](bool on) { return on ? "true" : "false"; };
        auto& resetter = Build<RoomObjectResetter>(
            std::string(R"({"name": "Prop", "components": [{"type": "Transform", "position": [1, 2, 0]},
            {"type": "BoxCollider"}, {"type": "Rigidbody", "useGravity": false},
            {"type": "RoomObjectResetter", "thisRigidbody": ".", "resetPosition": )") +
            flag(c.position) + R"(, "resetRotation": )" + flag(c.rotation) + R"(, "resetRigidbody": )" +
            flag(c.rigidbody) + "}]}");
        engine::Transform& prop = resetter.GetTransform();
        auto* body = resetter.GetComponent<engine::Rigidbody>();
        body->SetVelocity(engine::Vector3(3, 0, 0));
        body->SetAngularVelocity(engine::Vector3(0, 0, 2));
        // Ten frames are a sixth of a second, so at 3 units a second the prop travels about 0.5 in
        // x. The check asks for only 0.3 because the 50 Hz physics steps do not line up with the
        // frames.
        Frames(10);
        // Turned after the frames, so the spin cannot add to the 40 degrees before they are
        // checked.
        prop.SetEulerAngles(engine::Vector3(0, 0, 40));
        const engine::Vector3 moved = prop.LocalPosition();
        ASSERT_GT(moved.x, authored.x + 0.3f);
        // Read back instead of taken as 2, so the later comparison holds whatever the physics
        // steps did to the spin.
        const engine::Vector3 spin = body->AngularVelocity();

        // No frame runs between this and the checks, so the reset has to happen during the
        // deactivation itself.
        resetter.GetGameObject().SetActive(false);
        EXPECT_EQ(prop.LocalPosition(), c.position ? authored : moved);
        EXPECT_NEAR(prop.LocalEulerAngles().z, c.rotation ? 0 : 40, 0.01f);
        EXPECT_EQ(body->Velocity(), c.rigidbody ? engine::Vector3(0.0f) : engine::Vector3(3, 0, 0));
        EXPECT_EQ(body->AngularVelocity(), spin) << "the spin is never reset";
        // The next case builds its prop at the same spot, where a leftover collider could push it.
        engine::DestroyImmediate(&resetter.GetGameObject());
    }
}

// Runs the same touched room through both ways out. A sleep must leave mailbox, letter and can as
// the bottle left them, a deactivation must bring back the authored state, so c.sleep alone flips
// the four expectations at the end.
TEST_F(PropResetTest, ARoomThatSleepsAndWakesKeepsItsPropsWhereATakenDownOneResetsThem) {
    struct Case {
        const char* how;
        bool sleep;
    };
    for (const Case c : {Case{"asleep and awake again", true}, Case{"taken down and back", false}}) {
        SCOPED_TRACE(c.how);
        auto& room = Build<RoomDef>(R"({"name": "Room", "components": [{"type": "RoomDef"}], "children": [
            {"name": "MailBox", "components": [{"type": "BoxCollider"}, {"type": "MailBox"}], "children": [
                {"name": "Door"},
                {"name": "Letter", "components": [{"type": "Transform", "position": [0, 2, 0]},
                    {"type": "BoxCollider"}, {"type": "Rigidbody", "isKinematic": true}]}]},
            {"name": "Can", "components": [{"type": "Transform", "position": [3, 0, 0]}, {"type": "BoxCollider"},
                {"type": "Rigidbody", "isKinematic": true}, {"type": "GarbageCan"},
                {"type": "RoomObjectResetter", "resetPosition": true}]}]})");
        engine::GameObject& object = room.GetGameObject();
        auto& mailbox = *object.FindChild("MailBox")->GetComponent<MailBox>();
        auto& letter = *object.FindChild("MailBox/Letter")->GetComponent<engine::Rigidbody>();
        auto& can = *object.FindChild("Can")->GetComponent<GarbageCan>();
        engine::GameObject& bottle = Player();
        mailbox.OnCollisionEnter(Contact(bottle));
        can.OnCollisionEnter(Contact(bottle));
        Seconds(0.5);
        // The can starts at x 3 and has to be at x 1 by now; otherwise the last position check
        // could not tell a reset from a can that never slid.
        ASSERT_NEAR(can.GetTransform().LocalPosition().x, 1, 1e-3f) << "the can slid to its target";

        if (c.sleep) {
            room.SetAsleep(true);
            EXPECT_FALSE(object.ActiveInHierarchy()) << "a sleeping room is inactive";
            // Frames pass during the sleep so that a prop still running, or resetting late, would
            // show.
            Frames(3);
            room.SetAsleep(false);
        } else {
            // Off and on again with no frame between or after: the props must be back as authored
            // without waiting for an update.
            object.SetActive(false);
            object.SetActive(true);
        }
        EXPECT_TRUE(object.ActiveInHierarchy());
        EXPECT_EQ(mailbox.InRotate(), c.sleep) << "the mailbox stays open only through a sleep";
        EXPECT_EQ(letter.IsKinematic(), !c.sleep) << "the fallen mail stays loose only through a sleep";
        EXPECT_EQ(can.IsTriggered(), c.sleep);
        EXPECT_NEAR(can.GetTransform().LocalPosition().x, c.sleep ? 1 : 3, 1e-3f)
            << "the resetter puts the can back only for a room taken down";
        engine::DestroyImmediate(&object);
        engine::DestroyImmediate(&bottle);
    }
}

// The bottle becomes a child of the board while it rides, so a room that simply went inactive
// would take the bottle with it. The sleep has to detach it first.
TEST_F(PropResetTest, ABottleRidingAPropOfARoomFallingAsleepIsLeftOutOfTheSleep) {
    auto& room = Build<RoomDef>(R"({"name": "Room", "components": [{"type": "RoomDef"}], "children": [
        {"name": "Board", "components": [{"type": "Transform", "position": [0, 1, 0]},
            {"type": "BoxCollider", "size": [1, 0.1, 1]},
            {"type": "SkateboardMover", "thisTransform": "Board", "destination": "Stop", "duration": 1}]},
        {"name": "Stop", "components": [{"type": "Transform", "position": [1.5, 0, 0]}]}]})");
    auto& board = *room.GetGameObject().FindChild("Board")->GetComponent<SkateboardMover>();
    // The board is 0.1 thick around y 1, so its top is at 1.05 and the bottle starts just above
    // it.
    BottleControl& bottle = BottleAt(engine::Vector3(0, 1.1f, 0));
    board.OnTriggerEnter(*bottle.GetComponent<engine::BoxCollider>());
    ASSERT_EQ(bottle.GetTransform().Parent(), &board.GetTransform());

    room.SetAsleep(true);
    EXPECT_EQ(bottle.GetTransform().Parent(), nullptr) << "the bottle is put down before its ride sleeps";
    EXPECT_TRUE(bottle.GetGameObject().ActiveInHierarchy());
    room.SetAsleep(false);
    // No frame has run since the trigger, so the one-second ride cannot have ended by itself; a
    // board at rest here would mean the sleep had stopped it.
    EXPECT_TRUE(board.Moving()) << "the ride itself keeps its state";
    engine::DestroyImmediate(&room.GetGameObject());
}

// Compares the star's alpha at three moments: 0.1 s into the fade, after 0.2 s asleep, and 0.1 s
// after waking.
TEST_F(PropResetTest, ASparkleOfASleepingRoomHoldsItsBlinkAndBlinksOnWhenItWakes) {
    auto& room = Build<RoomDef>(R"({"name": "Room", "components": [{"type": "RoomDef"}], "children": [
        {"name": "Sparkle", "components": [{"type": "BoxCollider"}, {"type": "Twinkle", "m_spriteRenderer": "Sparkle/Star"}],
         "children": [{"name": "Star", "active": false, "components": [{"type": "SpriteRenderer"}]}]}]})");
    engine::GameObject& object = room.GetGameObject();
    auto& sparkle = *object.FindChild("Sparkle")->GetComponent<Twinkle>();
    auto& star = *object.FindChild("Sparkle/Star")->GetComponent<engine::SpriteRenderer>();
    engine::GameObject& bottle = Player();
    sparkle.OnCollisionEnter(Contact(bottle));
    Seconds(0.1);
    const float blinking = star.GetColor().a;
    ASSERT_LT(blinking, 1.0f) << "the touched sparkle fades";

    room.SetAsleep(true);
    Seconds(0.2);
    EXPECT_EQ(star.GetColor().a, blinking) << "asleep, the blink holds";
    room.SetAsleep(false);
    Seconds(0.1);
    // A blink started over would need the same 0.1 s just to get back to the held value, so a
    // strictly lower alpha shows that it went on.
    EXPECT_LT(star.GetColor().a, blinking) << "awake, it fades on from where it held";
    engine::DestroyImmediate(&object);
    engine::DestroyImmediate(&bottle);
}

TEST_F(PropResetTest, AReviveRebuildsTheRoomAsAuthoredAndKeepsTheBottleThatRodeInIt) {
    // Room_Table with a skateboard at x 8 that rolls to x 9.5.
    std::ifstream in(assets.Path() / "Resources/Prefab/Room/Room_Table.json");
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::string room((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // 12 is the length of "Room_Table" with its two quotes. If the name is not found, replace
    // throws out_of_range.
    room.replace(room.find("\"Room_Table\""), 12, "\"Room_Skate\"");
    // Ends in a comma because it is inserted in front of another entry of the same children array.
    const std::string skate = R"({ "name": "Skate", "children": [
        { "name": "Board", "components": [ { "type": "Transform", "position": [5, 1.05, 0] },
            { "type": "BoxCollider", "size": [1, 0.1, 1] },
            { "type": "BoxCollider", "isTrigger": true, "center": [0, 0.4, 0], "size": [0.8, 0.6, 1] },
            { "type": "SkateboardMover", "thisTransform": "Skate/Board", "destination": "Skate/Stop",
              "duration": 1 }, { "type": "RoomObjectResetter", "resetPosition": true } ] },
        { "name": "Stop", "components": [ { "type": "Transform", "position": [6.5, 0, 0] } ] } ] },
    )";
    // The search text has to match the template's spacing exactly; without a match insert throws
    // out_of_range.
    room.insert(room.find("{ \"name\": \"Floor\""), skate);
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // level is built from it.
    std::ofstream(assets.Path() / "Resources/Prefab/Room/Room_Skate.json") << room;
    WriteLevel("Room_Skate");
    StartBuilt();

    engine::GameObject* built = Builder().Rooms()[1] ? &Builder().Rooms()[1]->GetGameObject() : nullptr;
    ASSERT_NE(built, nullptr);
    engine::Transform* board = &built->FindChild("Skate/Board")->GetTransform();
    // World x depends on where the room was placed, so it is read here. The roll from local 5 to
    // local 6.5 then adds 1.5 to it.
    const float authoredX = board->Position().x;
    board->GetGameObject().GetComponent<SkateboardMover>()->OnTriggerEnter(
        *Bottle().GetComponent<engine::BoxCollider>());
    ASSERT_EQ(Bottle().GetTransform().Parent(), board);
    // Outlasts the one-second roll, so the board is at its stop when the game ends.
    Seconds(1.2);
    ASSERT_NEAR(board->Position().x, authoredX + 1.5f, 0.01f);

    Game().GameOver();
    Game().Revive();
    Frames(2);
    ASSERT_NE(BottleControl::Instance(), nullptr) << "the bottle outlives the room it rode in";
    EXPECT_EQ(Bottle().GetTransform().Parent(), nullptr);
    EXPECT_TRUE(Bottle().GetGameObject().ActiveInHierarchy());
    engine::GameObject* rebuilt = &Builder().Rooms()[1]->GetGameObject();
    // The old pointer is only compared, not dereferenced, since the revive may have destroyed its
    // object.
    EXPECT_NE(rebuilt, built);
    EXPECT_FLOAT_EQ(rebuilt->FindChild("Skate/Board")->GetTransform().Position().x, authoredX)
        << "the rebuilt room's board stands where the template put it";
    EXPECT_FALSE(rebuilt->FindChild("Skate/Board")->GetComponent<SkateboardMover>()->Moving());
}

} // namespace
} // namespace upright::test
