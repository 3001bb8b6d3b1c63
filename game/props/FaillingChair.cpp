/*
 * Makes a chair swing and then drop when the player touches it. The inRotate flag and the tween
 * are shared between the touch, which sets them, and deactivation, which resets them.
 */
#include "game/props/FaillingChair.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/Rigidbody.h"
#include "game/props/PropSupport.h"

namespace upright {

UPRIGHT_COMPONENT(FaillingChair);

void FaillingChair::DescribeFields(engine::ComponentFields<FaillingChair>& fields) {
    fields.Field("rotation", &FaillingChair::rotation).Field("time", &FaillingChair::time);
}

void FaillingChair::Awake() {
    rBody = GetComponent<engine::Rigidbody>();
}

void FaillingChair::OnCollisionEnter(const engine::Collision& collision) {
    if (IsPlayer(collision)) {
        DoRotation();
    }
}

void FaillingChair::DoRotation() {
    // Further touches during or after the swing are ignored, as is a chair with no body.
    if (inRotate || !rBody) {
        return;
    }
    inRotate = true;
    tweener = TurnThenFall(*rBody, rotation, time);
}

void FaillingChair::OnDisable() {
    if (RoomSleeps(*this)) {
        return;
    }
    // Ending the swing and clearing the flag lets the next activation start afresh.
    tweener.Kill();
    inRotate = false;
    if (rBody) {
        rBody->SetIsKinematic(true);
    }
}

} // namespace upright
