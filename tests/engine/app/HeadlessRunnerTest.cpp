/*
 * Checks the headless runner from both ends: that the engine's component types can be found by
 * name once a runner exists, and that its frames advance virtual time and tweens up to a frame or
 * time limit.
 */
#include <gtest/gtest.h>

#include "engine/anim/TransformTweens.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

TEST(HeadlessRunner, EveryEngineComponentTypeCanBeNamedInTemplates) {
    LogCapture log;
    HeadlessRunner runner;
    for (const char* name : {"Transform", "Rigidbody", "BoxCollider", "SphereCollider", "CapsuleCollider",
                             "CylinderCollider", "AudioSource", "AudioListener", "Animator", "Camera", "Light",
                             "MeshRenderer", "ParticleSystem", "RectTransform", "Canvas", "Image", "Text",
                             "Button", "EventSystem"}) {
        EXPECT_NE(ComponentRegistry::Find(name), nullptr) << name;
    }
}

TEST(HeadlessRunner, RunsFramesOfVirtualTimeWithTweensAndStops) {
    LogCapture log;
    HeadlessRunner runner;
    Transform& mover = GameObject::Create("Mover").GetTransform();
    DoMoveX(mover, 10.0f, 1.0f).SetEase(Ease::Linear);
    // A limit of -1 is no limit. At 60 frames a virtual second, 30 frames are 0.5 s, half of the
    // linear move to 10.
    EXPECT_EQ(runner.Run(30, -1), 30);
    EXPECT_NEAR(mover.Position().x, 5.0f, 0.2f);
    // The second is counted from this call, not from the runner's start.
    EXPECT_EQ(runner.Run(-1, 1.0), 60);
    EXPECT_FLOAT_EQ(mover.Position().x, 10.0f);
    EXPECT_TRUE(log.Errors().empty());
}

} // namespace
} // namespace engine
