// The movers: sliding passes and their seeded pass times, the board that tips once per activation, the
// cleaner's first path then sweep, the skateboard that carries the bottle, contact rotations, the chair
// that swings then falls, and the shelf's pick.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/props/BreakRightMover.h"
#include "game/props/CleanerMover.h"
#include "game/props/FaillingChair.h"
#include "game/props/HorizontalMover.h"
#include "game/props/RotateTrigger.h"
#include "game/props/ShelfObject.h"
#include "game/props/SkateboardMover.h"
#include "game/props/VerticalMover.h"
#include "tests/game/props/PropsFixture.h"

namespace upright::test {
namespace {

// Tests here read the Rigidbody where physics moves the object, and often call the collision and
// trigger handlers directly, so a contact arrives at a chosen moment and not when the simulation
// happens to produce one.
class MovingPlatformsTest : public PropsFixture {
protected:
    // A slider under an anchor at (1, 2, 3); its own template offset (5, 5, 5) must not count.
    std::string Slider(const std::string& type, const std::string& fields) {
        // The fields are spliced in after a comma, so they must be at least one "key": value pair
        // with no trailing comma. The root returned by Build is the anchor, and the mover sits on
        // its child.
        return R"({"name": "Anchor", "components": [{"type": "Transform", "position": [1, 2, 3]}],
            "children": [{"name": "Board", "components": [
                {"type": "Transform", "position": [5, 5, 5]},
                {"type": "BoxCollider", "size": [1, 0.2, 1]},
                {"type": "Rigidbody", "isKinematic": true},
                {"type": ")" +
               type + R"(", )" + fields + "}]}]}";
    }
    static engine::Vector3 BodyAt(const engine::Component& mover) {
        return mover.GetComponent<engine::Rigidbody>()->Position();
    }
};

TEST_F(MovingPlatformsTest, SlidersPassBetweenTheirBoundsFromTheAnchorOnTheirOwnAxis) {
    struct Case {
        std::string type, fields;
        // Expected world positions are the anchor plus the bound on the moving axis: x runs from 1
        // - 0.5 = 0.5 to 1 + 0.25 = 1.25, and y from 2 + 0 = 2 to 2 + 1.5 = 3.5. The other axes
        // keep the anchor's values.
        engine::Vector3 atMin, atMax;
    };
    const Case cases[] = {
        {"HorizontalMover",
         R"("minX": -0.5, "maxX": 0.25, "timeAnim": 1, "timeAnimRndBias": 0)",
         {0.5f, 2, 3},
         {1.25f, 2, 3}},
        {"VerticalMover",
         R"("minY": 0, "maxY": 1.5, "timeAnim": 1, "timeAnimRndBias": 0)",
         {1, 2, 3},
         {1, 3.5f, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        engine::GameObject& anchor = Build(Slider(c.type, c.fields));
        // AxisMover is looked up as the common type, so one loop body serves both sliders.
        const auto& mover = *anchor.GetComponentInChildren<AxisMover>();
        EXPECT_FLOAT_EQ(mover.PassTime(), 1) << "without a bias every pass takes exactly timeAnim";
        // The body is given two frames to take its place; the tolerance covers the little it may
        // have moved since.
        Frames(2);
        const engine::Vector3 start = BodyAt(mover);
        EXPECT_NEAR(start.x, c.atMin.x, 0.02f);
        EXPECT_NEAR(start.y, c.atMin.y, 0.02f);
        EXPECT_FLOAT_EQ(start.z, 3) << "the body sits on the anchor, not at its own offset";
        // One second equals timeAnim, so each wait of this length is one whole pass.
        Seconds(1);
        const engine::Vector3 end = BodyAt(mover);
        EXPECT_NEAR(end.x, c.atMax.x, 0.02f) << "one pass reaches the far bound";
        EXPECT_NEAR(end.y, c.atMax.y, 0.02f);
        Seconds(1);
        EXPECT_NEAR(BodyAt(mover).x, c.atMin.x, 0.02f) << "and the next comes back";
        EXPECT_NEAR(BodyAt(mover).y, c.atMin.y, 0.02f);
        // Removing the whole tree keeps the first slider out of the next row's scene.
        engine::DestroyImmediate(&anchor);
    }
}

TEST_F(MovingPlatformsTest, ASliderGivesEveryPhysicsStepItsShareOfThePass) {
    // Frames (60 Hz) and physics steps (50 Hz) beat: a board moved per frame went one or two frames' path in
    // a step, so its speed in the physics jumped and a bottle riding it rocked until it fell.
    engine::GameObject& anchor =
        Build(Slider("HorizontalMover", R"("minX": 0, "maxX": 2, "timeAnim": 2, "timeAnimRndBias": 0)"));
    const auto& mover = *anchor.GetComponentInChildren<AxisMover>();
    const engine::Rigidbody& body = *mover.GetComponent<engine::Rigidbody>();
    // The measurement starts in mid-pass. Thirty frames at 60 Hz add half a second, so it ends
    // about one second into a pass of two, before the board turns and its speed changes sign.
    Seconds(0.5);
    float previous = 0;
    float worst = 0;
    for (int frame = 0; frame < 30; ++frame) {
        Frames(1);
        const float speed = body.Velocity().x;
        ASSERT_GT(speed, 0) << "the board moves on every step, frame " << frame;
        // The first reading has nothing to be compared with.
        if (previous > 0) {
            // The change is relative to the previous speed. A step that covered two frames' path
            // after one that covered a single frame's would double the speed and give 1, ten times
            // the limit.
            worst = std::max(worst, std::abs(speed - previous) / previous);
        }
        previous = speed;
    }
    EXPECT_LT(worst, 0.1f) << "one step's speed is never far from the one before";
}

TEST_F(MovingPlatformsTest, PassTimesComeFromTheSeededRandomSourceAndHoldUntilTheNextActivation) {
    const std::string slider = Slider("HorizontalMover", R"("timeAnim": 3, "timeAnimRndBias": 1)");
    const auto draw = [&](std::uint64_t seed) {
        // Seeding has to come before Build, because activating the slider draws the pass time.
        engine::Random::Seed(seed);
        engine::GameObject& anchor = Build(slider);
        const float time = anchor.GetComponentInChildren<AxisMover>()->PassTime();
        engine::DestroyImmediate(&anchor);
        return time;
    };
    for (std::uint64_t seed : {1u, 2u, 3u, 99u}) {
        SCOPED_TRACE(seed);
        const float time = draw(seed);
        // The bias reaches one second to either side of timeAnim: 3 - 1 = 2 and 3 + 1 = 4.
        EXPECT_GE(time, 2);
        EXPECT_LE(time, 4);
        EXPECT_EQ(draw(seed), time) << "a replay with the same seed draws the same pass time";
    }
    // The source is not seeded again here, so this slider's draw follows on from seed 99 and the
    // comparison of two draws below does not vary from run to run.
    engine::GameObject& anchor = Build(slider);
    auto& mover = *anchor.GetComponentInChildren<AxisMover>();
    const float first = mover.PassTime();
    // Five seconds outlast the longest possible pass of four, so at least one turn has happened by
    // the time the value is read again.
    Seconds(5);
    EXPECT_EQ(mover.PassTime(), first) << "every pass keeps the drawn time";
    // Deactivating the parent is enough to stop the mover on its child.
    anchor.SetActive(false);
    EXPECT_FALSE(mover.Mover().IsActive()) << "an inactive slider stops";
    anchor.SetActive(true);
    EXPECT_NE(mover.PassTime(), first) << "a new activation draws again";
    EXPECT_TRUE(mover.Mover().IsActive());
}

TEST_F(MovingPlatformsTest, TheBoardTipsOnceForTheBottleAndOnlyAgainAfterADeactivation) {
    auto& board = Build<BreakRightMover>(R"({"name": "Board", "components": [
        {"type": "BoxCollider", "size": [1, 0.1, 1]}, {"type": "Rigidbody", "isKinematic": true},
        {"type": "BreakRightMover", "angleTurn": -30, "timeAnim": 1}]})");
    engine::GameObject& bottle = Player();
    board.OnCollisionEnter(Contact(Stranger()));
    EXPECT_FALSE(board.Tipping()) << "only the bottle tips it";

    board.OnCollisionEnter(Contact(bottle));
    EXPECT_TRUE(board.Tipping());
    Seconds(0.5);
    const float midway = board.Angle();
    // A tilt at constant speed would stand at -15 after half of its second; the looser limit
    // leaves room for easing.
    EXPECT_LT(midway, -10);
    board.OnCollisionEnter(Contact(bottle));
    Frames(1);
    // The angle grows more negative as the board tips, so a restart would show as a value above
    // midway, close to zero.
    EXPECT_LE(board.Angle(), midway) << "a contact during the tilt does not start it again";
    // With the half second and the single frame before it, this passes the full second that the
    // tilt takes.
    Seconds(0.6);
    EXPECT_TRUE(board.Triggered());
    EXPECT_FLOAT_EQ(board.Angle(), -30);
    const auto tipped = board.GetComponent<engine::Rigidbody>()->Rotation();
    // Euler angles are read here in the range from 0 to 360, so -30 appears as 330.
    EXPECT_NEAR(engine::QuaternionToEuler(tipped).z, 330, 0.1f);
    board.OnCollisionEnter(Contact(bottle));
    EXPECT_FALSE(board.Tipping()) << "a tipped board stays tipped";

    board.GetGameObject().SetActive(false);
    // The flag clears with the deactivation itself, while the body's rotation is checked only
    // after the board is active again and one frame has run.
    EXPECT_FALSE(board.Triggered());
    board.GetGameObject().SetActive(true);
    Frames(1);
    EXPECT_NEAR(engine::QuaternionToEuler(board.GetComponent<engine::Rigidbody>()->Rotation()).z, 0, 0.01f)
        << "it comes back level";
    board.OnCollisionEnter(Contact(bottle));
    EXPECT_TRUE(board.Tipping()) << "and tips again";
}

TEST_F(MovingPlatformsTest, TheCleanerDrivesItsFirstPathThenSweepsBackAndForthHumming) {
    // The cleaner covers 0.2 to 1 in one second, then the two units between its bounds in two
    // seconds each way. The path to the hand starts with the cleaner's own name, below the room.
    engine::GameObject& room = Build(R"({"name": "Room", "children": [{"name": "Cleaner", "components": [
        {"type": "Transform", "position": [0.2, 0, 0]},
        {"type": "BoxCollider", "size": [0.6, 0.2, 0.6]}, {"type": "Rigidbody", "isKinematic": true},
        {"type": "CleanerMover", "minX": -1, "maxX": 1, "firstPathTime": 1, "secondPathTime": 2,
         "cleanerHand": "Cleaner/Hand"}],
        "children": [{"name": "Hand", "components": [{"type": "Transform", "scale": [1, 2, 1]}]}]}]})");
    engine::GameObject* cleaner = room.FindChild("Cleaner");
    const auto x = [&] { return cleaner->GetComponent<engine::Rigidbody>()->Position().x; };
    Frames(2);
    // Two frames are about 0.033 s. At the first path's average of 0.8 units a second that is
    // roughly 0.03, inside the margin.
    EXPECT_NEAR(x(), 0.2f, 0.05f) << "it starts where it stands";
    Seconds(1);
    EXPECT_NEAR(x(), 1, 0.02f) << "the first path ends at maxX";
    Seconds(2);
    EXPECT_NEAR(x(), -1, 0.02f) << "then a pass of secondPathTime to minX";
    Seconds(2);
    EXPECT_NEAR(x(), 1, 0.02f) << "and back";
    // After one sweep to minX and back the hand has the scale it was built with.
    EXPECT_EQ(cleaner->FindChild("Hand")->GetTransform().LocalScale(), engine::Vector3(1, 2, 1));
    const auto* hum = cleaner->GetComponent<engine::AudioSource>();
    ASSERT_NE(hum, nullptr) << "the hum plays from the cleaner itself";
    EXPECT_TRUE(hum->Loop());
    // A count of one after several passes shows that the sound loops and is not started anew at
    // each turn.
    EXPECT_EQ(Audio().PlayCount("vacuum_edited"), 1);
    cleaner->SetActive(false);
    EXPECT_FALSE(cleaner->GetComponent<CleanerMover>()->Mover().IsActive());
}

TEST_F(MovingPlatformsTest, TheSkateboardCarriesTheBottleOnceAndEveryEntryRidesAgain) {
    // The board has two boxes: a solid one, listed first, and a trigger above it that takes in the
    // bottle. The destination is a sibling, so it stays put while the board moves.
    engine::GameObject& ramp = Build(R"({"name": "Skate", "children": [
        {"name": "Board", "components": [{"type": "Transform", "position": [0, 0.1, 0]},
            {"type": "BoxCollider", "size": [1, 0.1, 1]}, {"type": "BoxCollider", "isTrigger": true,
             "center": [0, 0.3, 0], "size": [0.8, 0.5, 1]},
            {"type": "SkateboardMover", "thisTransform": "Board", "destination": "End", "duration": 2}]},
        {"name": "End", "components": [{"type": "Transform", "position": [6, 0, 0]}]}]})");
    auto& skate = *ramp.GetComponentInChildren<SkateboardMover>();
    engine::Transform& board = ramp.FindChild("Board")->GetTransform();
    // The trigger spans x from -0.4 to 0.4, so a bottle at -3 starts clear of it and the first
    // entry is the one made by hand below.
    BottleControl& bottle = BottleAt(engine::Vector3(-3, 0, 0));
    auto& collider = *bottle.GetComponent<engine::BoxCollider>();

    skate.OnTriggerEnter(*ramp.GetComponentInChildren<engine::BoxCollider>()); // the board's own box
    EXPECT_FALSE(skate.Moving()) << "only the bottle starts the ride";
    skate.OnTriggerEnter(collider);
    EXPECT_TRUE(skate.Moving());
    EXPECT_EQ(bottle.GetTransform().Parent(), &board) << "the bottle rides on the board";
    EXPECT_EQ(Played("skateboard_rolling"), 1);
    Seconds(1);
    const float midway = board.Position().x;
    // Half of the two-second ride over six units is 3 at constant speed; one unit either way
    // allows for easing.
    EXPECT_GT(midway, 2);
    EXPECT_LT(midway, 4);
    // Leaving ends only the carrying. The board's ride goes on, which the final position depends
    // on.
    skate.OnTriggerExit(collider);
    EXPECT_EQ(bottle.GetTransform().Parent(), nullptr) << "leaving the board lets the bottle go";
    skate.OnTriggerEnter(collider);
    EXPECT_EQ(bottle.GetTransform().Parent(), &board) << "a second entry rides again";
    EXPECT_EQ(Played("skateboard_rolling"), 2) << "and rolls again";
    Seconds(1.1);
    // The ride is now 2.1 s old and complete. Had the second entry started it over, the board
    // would be 1.1 s into a new ride and short of 6.
    EXPECT_NEAR(board.Position().x, 6, 0.01f) << "without starting the ride over";
    // The destination lies at height 0, yet the board keeps its own 0.1.
    EXPECT_FLOAT_EQ(board.Position().y, 0.1f);

    ramp.SetActive(false);
    EXPECT_FALSE(skate.Moving());
    EXPECT_EQ(bottle.GetTransform().Parent(), nullptr) << "a board going away leaves the bottle in the scene";
    // If the bottle were still a child of the board, switching off the ramp would make it inactive
    // too.
    EXPECT_TRUE(bottle.GetGameObject().ActiveInHierarchy());
}

TEST_F(MovingPlatformsTest, ARotationLoopsZeroAndOneTimesStaysAndTwiceComesBack) {
    struct Case {
        int loops;
        // True when the part is left at 90 degrees. Zero and one both make a single turn; two adds
        // the way back to the start.
        bool endsTurned;
    };
    for (const Case c : {Case{0, true}, Case{1, true}, Case{2, false}}) {
        SCOPED_TRACE(c.loops);
        auto& part = Build<RotateTrigger>(R"({"name": "Lid", "components": [{"type": "BoxCollider"},
            {"type": "RotateTrigger", "m_rotation": [0, 0, 90], "m_duration": 0.5, "m_delay": 0.2,
             "m_loop": )" + std::to_string(c.loops) +
                                          "}]}");
        part.OnCollisionEnter(Contact(Stranger()));
        part.OnCollisionEnter(Contact(Player()));
        // Half of the 0.2 s delay, so the contact has been taken but the turn has not begun.
        Seconds(0.1);
        EXPECT_FALSE(part.InRotate()) << "it waits m_delay first";
        // The longest case needs 0.2 + 2 * 0.5 = 1.2 s, so every rotation is over by now.
        Seconds(2);
        // The flag still holds long after the motion has ended, so it cannot be used to tell
        // whether the part is turning at the moment.
        EXPECT_TRUE(part.InRotate());
        const float z = part.GetTransform().LocalEulerAngles().z;
        EXPECT_NEAR(z, c.endsTurned ? 90 : 0, 0.1f);
        engine::DestroyImmediate(&part.GetGameObject());
    }
}

TEST_F(MovingPlatformsTest, TheChairSwingsOnceThenFallsAndIsKinematicAgainWhenInactive) {
    auto& chair = Build<FaillingChair>(R"({"name": "Chair", "components": [
        {"type": "Transform", "position": [0, 3, 0]}, {"type": "BoxCollider"},
        {"type": "Rigidbody", "isKinematic": true}, {"type": "FaillingChair", "rotation": 45, "time": 0.5}]})");
    auto* body = chair.GetComponent<engine::Rigidbody>();
    chair.OnCollisionEnter(Contact(Stranger()));
    EXPECT_FALSE(chair.InRotate());
    chair.OnCollisionEnter(Contact(Player()));
    EXPECT_TRUE(chair.InRotate());
    EXPECT_TRUE(body->IsKinematic()) << "it swings before it falls";
    Seconds(0.3);
    // This contact falls inside the half-second swing. If it restarted the swing, the chair would
    // be only 0.3 s into it at the next check, short of 45 degrees and still kinematic.
    chair.OnCollisionEnter(Contact(Player()));
    Seconds(0.3);
    EXPECT_NEAR(engine::QuaternionToEuler(body->Rotation()).z, 45, 0.5f);
    EXPECT_FALSE(body->IsKinematic()) << "after the swing it falls under physics";
    const float height = body->Position().y;
    Seconds(0.3);
    // The body was released about 0.1 s before the height was taken, so it is already falling; the
    // limit asks only for a clear drop.
    EXPECT_LT(body->Position().y, height - 0.1f);

    chair.GetGameObject().SetActive(false);
    // Going inactive takes the body out of free fall and clears the swing flag, so a chair that
    // fell does not keep its released state.
    EXPECT_TRUE(body->IsKinematic());
    EXPECT_FALSE(chair.InRotate());
}

TEST_F(MovingPlatformsTest, AShelfRestartsItsOnlyMoverOrOnePickedBySeed) {
    const std::string oneMover =
        R"({"name": "Shelf", "components": [{"type": "ShelfObject", "movers": ["A"]}],
        "children": [{"name": "A", "components": [{"type": "BoxCollider"}, {"type": "Rigidbody", "isKinematic": true},
            {"type": "HorizontalMover", "timeAnim": 1, "timeAnimRndBias": 0}]}]})";
    auto& single = Build<ShelfObject>(oneMover);
    auto* mover = single.GetGameObject().GetComponentInChildren<HorizontalMover>();
    Seconds(0.5);
    // With one entry the index can only be 0, so this part needs no seed.
    EXPECT_EQ(single.Picked(), 0);
    EXPECT_LT(mover->Mover().Elapsed(), 0.55f) << "the shelf restarted the mover before its first frame";

    // The three children carry different mover types, so the pick works on the list of names and
    // not on one type alone.
    const std::string three = R"({"name": "Shelf3", "components": [{"type": "ShelfObject",
        "movers": ["A", "B", "C"], "mode": "HorizontalMove"}], "children": [
        {"name": "A", "components": [{"type": "Rigidbody", "isKinematic": true}, {"type": "HorizontalMover"}]},
        {"name": "B", "components": [{"type": "Rigidbody", "isKinematic": true}, {"type": "VerticalMover"}]},
        {"name": "C", "components": [{"type": "Rigidbody", "isKinematic": true}, {"type": "BreakRightMover"}]}]})";
    const auto pick = [&](std::uint64_t seed) {
        // The seed is set before the shelf exists, so that the build and the first frame both draw
        // from a known start.
        engine::Random::Seed(seed);
        auto& shelf = Build<ShelfObject>(three);
        // The index is read after one frame, once the shelf has made its choice.
        Frames(1);
        const int picked = shelf.Picked();
        engine::DestroyImmediate(&shelf.GetGameObject());
        return picked;
    };
    std::set<int> seen;
    // The seeds are fixed, so the outcome is the same on every run. A change to the random source
    // or to the number of draws may call for a wider range before all three indexes turn up.
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        const int picked = pick(seed);
        EXPECT_GE(picked, 0);
        EXPECT_LT(picked, 3);
        EXPECT_EQ(pick(seed), picked) << "the same seed picks the same mover";
        seen.insert(picked);
    }
    EXPECT_EQ(seen.size(), 3u) << "every mover gets picked by some seed";
    // This covers all the shelves built above: a shelf with movers must log no error.
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(MovingPlatformsTest, AShelfWithoutMoversSaysSo) {
    // No movers key is given at all, so the list stays empty. The complaint names the object,
    // which lets a level's author find it, and the shelf is expected to log it and not throw.
    Build(R"({"name": "Bare", "components": [{"type": "ShelfObject"}]})");
    Frames(1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ShelfObject: \"Bare\" holds no movers"));
}

} // namespace
} // namespace upright::test
