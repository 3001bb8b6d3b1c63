/*
 * Binds four template names to an animator reference and three trigger strings. The component only
 * holds these values: it plays nothing and handles no collision itself.
 */
#include "game/props/TriggerAnimator.h"

#include "engine/anim/Animator.h"
#include "engine/assets/ComponentRegistry.h"

namespace upright {

UPRIGHT_COMPONENT(TriggerAnimator);

void TriggerAnimator::DescribeFields(engine::ComponentFields<TriggerAnimator>& fields) {
    fields.Field("animator", &TriggerAnimator::animator)
        .Field("animTrigOnCollide", &TriggerAnimator::animTrigOnCollide)
        .Field("animTrigOnLeave", &TriggerAnimator::animTrigOnLeave)
        .Field("animTrigOnDisable", &TriggerAnimator::animTrigOnDisable);
}

} // namespace upright
