// The camera keeps its view while only other things move, and makes it again when it moves itself,
// directly or through a parent.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "tests/support/RuntimeFixture.h"

namespace engine {
namespace {

using CameraTest = test::RuntimeFixture;

// The eye hangs under a rig so that the camera can be moved both by its own local transform and by
// its parent's.
TEST_F(CameraTest, TheViewFollowsTheCameraNotTheRestOfTheScene) {
    GameObject& rig = GameObject::Create("Rig");
    GameObject& eye = GameObject::Create("Eye");
    eye.GetTransform().SetParent(&rig.GetTransform());
    Camera& camera = eye.AddComponent<Camera>();
    GameObject& other = GameObject::Create("Other");
    const Vector3 point(1.0f, 2.0f, 10.0f);

    const Vector3 before = camera.WorldToScreenPoint(point);
    other.GetTransform().SetPosition({5.0f, 0.0f, 0.0f});
    EXPECT_EQ(camera.WorldToScreenPoint(point), before) << "another object moving leaves the view";

    struct Case {
        const char* what;
        void (*move)(GameObject& rig, GameObject& eye);
    };
    const Case cases[] = {
        {"the camera moves",
         [](GameObject&, GameObject& eye) {
             eye.GetTransform().SetLocalPosition({0, 1, 0});
         }},
        {"the camera turns",
         [](GameObject&, GameObject& eye) {
             eye.GetTransform().SetLocalRotation(EulerToQuaternion({0, 10, 0}));
         }},
        {"its parent moves",
         [](GameObject& rig, GameObject&) {
             rig.GetTransform().SetPosition({-3, 0, 0});
         }},
        {"its parent turns",
         [](GameObject& rig, GameObject&) {
             rig.GetTransform().SetRotation(EulerToQuaternion({5, 0, 0}));
         }},
    };
    // The cases share one rig and eye and build on each other: when the parent turns, the eye
    // still has its local offset (0, 1, 0) and its 10 degree turn. That is why the old screen
    // point is read again before each move.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Vector3 was = camera.WorldToScreenPoint(point);
        c.move(rig, eye);
        const Transform& transform = eye.GetTransform();
        const Vector3 position = transform.Position();
        // Works out the expected view from the transform alone, looking from the position to a
        // point one step along Forward. The comparison is exact, so the camera must build its view
        // from the same inputs in the same way; a view kept from before the move would differ.
        const Matrix4 fresh = glm::lookAtLH(position, position + transform.Forward(), transform.Up());
        EXPECT_NE(camera.WorldToScreenPoint(point), was);
        EXPECT_EQ(camera.ViewMatrix(), fresh) << "the view is made again from where the camera is";
    }
}

} // namespace
} // namespace engine
