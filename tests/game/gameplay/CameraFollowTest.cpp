// The camera follower: snaps to the bottle, then follows it only forward, trailing by the offset.
#include <gtest/gtest.h>

#include "engine/physics/Rigidbody.h"
#include "tests/game/gameplay/GameplayFixture.h"

namespace upright::test {
namespace {

// The base fixture already has a main camera with a follower. These tests add another, so that its
// offset can be chosen, and steer it with a bottle that physics does not move.
class CameraFollowTest : public GameplayFixture {
protected:
    // A second camera with its follower tuned as a scene would tune it.
    CameraFollow& TunedCamera(bool byAspect) {
        // The JSON is split around the flag, and the follower gets its settings through the
        // template parser instead of through setters.
        const std::string json = R"({"name": "TunedCamera", "components": [{"type": "CameraFollow",
            "sourceAspect": [9, 16], "offset": [1.5, 0, 0], "offsetByAspect": )" +
                                 std::string(byAspect ? "true" : "false") + "}]}";
        const auto camera = engine::Template::Parse(json, "TunedCamera.json");
        EXPECT_NE(camera, nullptr);
        return *camera->Instantiate()->GetComponent<CameraFollow>();
    }
    // A bottle held still (kinematic) at x.
    BottleControl& HeldBottle(float x) {
        const auto bottle =
            ResourcesManager::Instance()->LoadAssetSync<engine::Template>(LevelControl::BOTTLE_PATH);
        BottleControl& control = *bottle->Instantiate()->GetComponent<BottleControl>();
        // Kinematic, so gravity cannot pull it away and its x is exactly what MoveBottle last set.
        control.Body()->SetIsKinematic(true);
        MoveBottle(control, x);
        return control;
    }
    void MoveBottle(BottleControl& bottle, float x) {
        // Body and transform are set together so that they agree at once, whichever of the two is
        // read first.
        bottle.Body()->SetPosition(engine::Vector3(x, 1, 143));
        bottle.GetTransform().SetPosition(engine::Vector3(x, 1, 143));
    }
};

TEST_F(CameraFollowTest, SnapsToTheBottleThenFollowsOnlyForwardByTheOffset) {
    WriteLevel("Room_Table");
    Builder().SetCurLevel(Builder().CurLevel()); // level position 0: camera at height 3.5, depth 134
    CameraFollow& camera = TunedCamera(false);
    Frames(1);
    // The follower created last is the instance, not the one on the base fixture's camera. The
    // revive below relies on reaching this camera.
    EXPECT_EQ(CameraFollow::Instance(), &camera);
    BottleControl& bottle = HeldBottle(0);
    camera.SetTarget(&bottle.GetTransform());
    // Wrong on all three axes, so Align has to correct each one. It takes the bottle's x without
    // the offset.
    camera.GetTransform().SetPosition(engine::Vector3(-50, 9, 9));
    camera.Align();
    EXPECT_EQ(camera.GetTransform().Position(), engine::Vector3(0, 3.5f, 134))
        << "the level's height and depth";

    struct Step {
        float bottleX;
        float cameraX;
        const char* why;
    };
    // The camera goes to the larger of its own x and the bottle's x minus 1.5: 1 gives -0.5, so it
    // stays at 0; 4 gives 2.5; -3 changes nothing; 5 gives 3.5. The steps share one camera, so
    // their order matters.
    for (const Step& step : {Step{1.0f, 0.0f, "within the offset the camera waits"},
                             Step{4.0f, 2.5f, "beyond it, the camera trails by 1.5"},
                             Step{-3.0f, 2.5f, "the bottle sliding back never pulls the camera back"},
                             Step{5.0f, 3.5f, "and forward again"}}) {
        SCOPED_TRACE(step.why);
        MoveBottle(bottle, step.bottleX);
        Frames(1);
        EXPECT_FLOAT_EQ(camera.GetTransform().Position().x, step.cameraX);
        EXPECT_FLOAT_EQ(camera.GetTransform().Position().y, 3.5f);
        EXPECT_FLOAT_EQ(camera.GetTransform().Position().z, 134);
    }
    // A revive behind the camera brings it back.
    MoveBottle(bottle, -8);
    // The revive aligns the camera at once, with no frame in between. It moves back from 3.5 to
    // -8, which ordinary following would refuse.
    bottle.ReviveAtPosition(engine::Vector3(-8, 1, 143));
    EXPECT_FLOAT_EQ(camera.GetTransform().Position().x, -8);

    // Without a bottle the camera stays where it is.
    engine::Destroy(&bottle.GetGameObject());
    Frames(1);
    engine::Transform& marker = engine::GameObject::Create("Marker").GetTransform();
    // A target far ahead at x = 40 would pull the camera to 38.5 if a target alone were enough;
    // with no bottle it must stay.
    camera.SetTarget(&marker);
    marker.SetPosition(engine::Vector3(40, 0, 0));
    Frames(2);
    EXPECT_FLOAT_EQ(camera.GetTransform().Position().x, -8);
}

TEST_F(CameraFollowTest, TheOffsetScalesToTheScreenShapeOnce) {
    struct Case {
        int width;
        int height;
        float factor;
    };
    // The factor is the screen's aspect over the tuned one: 1080 / 2340 = 0.4615, divided by 9 /
    // 16 = 0.5625, gives 0.8205. Only the shape counts, so 540x960 gives 1 just as 1080x1920 does.
    for (const Case& c : {Case{1080, 1920, 1.0f}, Case{1080, 2340, 0.8205f}, Case{540, 960, 1.0f},
                          Case{1080, 1440, 1.3333f}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const engine::Vector3 scaled =
            CameraFollow::ScaledOffset(engine::Vector3(1.5f, 2, 0), engine::Vector2(9, 16),
                                       static_cast<float>(c.width), static_cast<float>(c.height));
        EXPECT_NEAR(scaled.x, 1.5f * c.factor, 1e-3f);
        EXPECT_NEAR(scaled.y, 2.0f * c.factor, 1e-3f);
    }
    EXPECT_EQ(CameraFollow::ScaledOffset(engine::Vector3(1.5f, 0, 0), engine::Vector2(9, 16), 0, 1920),
              engine::Vector3(1.5f, 0, 0))
        << "a zero-sized screen keeps the tuned offset";

    // Set before the cameras exist, because a follower reads the screen size at its first run.
    engine::Screen::SetSize(1080, 2340);
    CameraFollow& scaled = TunedCamera(true);
    CameraFollow& kept = TunedCamera(false);
    // Several frames, to expose repeated scaling: once gives 1.23, three times would give 0.83.
    Frames(3);
    EXPECT_NEAR(scaled.Offset().x, 1.5f * 0.8205f, 1e-3f) << "scaled once, at its first run";
    EXPECT_FLOAT_EQ(kept.Offset().x, 1.5f);
    // The screen size is static and would otherwise carry over into later tests.
    engine::Screen::SetSize(540, 960);
}

} // namespace
} // namespace upright::test
