/*
 * Tips a board once when the player touches it. The collision starts a fixed-step tween of angle,
 * whose updates turn the rigidbody, and its completion sets triggered. Deactivation clears that
 * flag and levels the board for the next activation, but a sleeping room skips both activation
 * hooks, so a tipped board stays tipped.
 */
#include "game/props/BreakRightMover.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/props/PropSupport.h"

namespace upright {

UPRIGHT_COMPONENT(BreakRightMover);

void BreakRightMover::DescribeFields(engine::ComponentFields<BreakRightMover>& fields) {
    fields.Field("angleTurn", &BreakRightMover::angleTurn).Field("timeAnim", &BreakRightMover::timeAnim);
}

void BreakRightMover::Init() {
    body = GetComponent<engine::Rigidbody>();
    tweenRot = {};
}

void BreakRightMover::OnCollisionEnter(const engine::Collision& collision) {
    // Two guards are needed: IsActive blocks a restart while the board is turning, and triggered
    // blocks one after the tween has ended.
    if (!tweenRot.IsActive() && !triggered && IsPlayer(collision)) {
        MovePlatform();
    }
}

void BreakRightMover::MovePlatform() {
    angle = 0;
    tweenRot = engine::Tween::To([this] { return angle; }, [this](float value) { angle = value; }, angleTurn,
                                 timeAnim)
                   .SetEase(engine::Ease::OutSine)
                   .SetTarget(this)
                   .SetFixedStep()
                   .OnUpdate([this] {
                       if (body) {
                           body->MoveRotation(engine::EulerToQuaternion(engine::Vector3(0, 0, angle)));
                       }
                   })
                   .OnComplete([this] {
                       // The handle is dropped and the flag set together, so no later touch finds
                       // both guards open.
                       tweenRot = {};
                       triggered = true;
                   });
}

void BreakRightMover::Level() {
    if (body) {
        body->SetRotation(engine::Quaternion(1, 0, 0, 0));
    }
    tweenRot = {};
}

void BreakRightMover::OnActivate() {
    if (RoomSleeps(*this)) {
        return;
    }
    Init();
    Level();
}

void BreakRightMover::OnDeactivate() {
    if (RoomSleeps(*this)) {
        return;
    }
    // Clearing the flag is what lets the board tip again after its next activation.
    triggered = false;
    // The tween would go on tipping a board that is to start level when it comes back.
    tweenRot.Kill();
    Level();
}

} // namespace upright
