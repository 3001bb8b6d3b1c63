/*
 * Turns contact with the player, and the prop's own deactivation, into named triggers on an
 * animator. The collision callbacks ignore other bodies, then all three paths end in one helper
 * that does nothing when no animator is bound. The trigger names are registered fields, so a
 * template can replace the defaults.
 */
#include "game/props/ColliderAnimator.h"

#include "engine/anim/Animator.h"
#include "engine/assets/ComponentRegistry.h"
#include "game/props/PropSupport.h"

namespace upright {

UPRIGHT_COMPONENT(ColliderAnimator);

void ColliderAnimator::DescribeFields(engine::ComponentFields<ColliderAnimator>& fields) {
    fields.Field("animator", &ColliderAnimator::animator)
        .Field("animTrigOnCollide", &ColliderAnimator::animTrigOnCollide)
        .Field("animTrigOnLeave", &ColliderAnimator::animTrigOnLeave)
        .Field("animTrigOnDisable", &ColliderAnimator::animTrigOnDisable);
}

void ColliderAnimator::OnCollisionEnter(const engine::Collision& collision) {
    if (IsPlayer(collision)) {
        Trigger();
    }
}

void ColliderAnimator::OnCollisionExit(const engine::Collision& collision) {
    if (IsPlayer(collision)) {
        OnPlayerExit();
    }
}

void ColliderAnimator::OnDisable() {
    // If RoomSleeps holds, the deactivation sends no trigger.
    if (RoomSleeps(*this)) {
        return;
    }
    SetTrigger(animTrigOnDisable);
}

void ColliderAnimator::Trigger() {
    SetTrigger(animTrigOnCollide);
}

void ColliderAnimator::OnPlayerExit() {
    SetTrigger(animTrigOnLeave);
}

void ColliderAnimator::SetTrigger(const std::string& name) {
    if (animator) {
        animator->SetTrigger(name);
    }
}

} // namespace upright
