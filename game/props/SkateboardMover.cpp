/*
 * Parents the bottle to a board and rolls the board along world X with a tween. The roll begins on
 * the first entry only, while riding and the rolling sound start on each entry. Deactivation
 * releases the bottle first, then resets the ride unless the room is only going to sleep.
 */
#include "game/props/SkateboardMover.h"

#include "engine/anim/TransformTweens.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "game/props/PropSupport.h"

namespace upright {

UPRIGHT_COMPONENT(SkateboardMover);

void SkateboardMover::DescribeFields(engine::ComponentFields<SkateboardMover>& fields) {
    fields.Field("thisTransform", &SkateboardMover::thisTransform)
        .Field("destination", &SkateboardMover::destination)
        .Field("duration", &SkateboardMover::duration);
}

void SkateboardMover::OnTriggerEnter(engine::Collider& other) {
    if (!IsPlayer(other) || !thisTransform) {
        return;
    }
    // The flag outlives the roll and is cleared only in OnDisable, so stepping on again does not
    // restart it.
    if (!moving) {
        moving = true;
        // Without a destination the board's target is its own X, so it stays in place.
        const float endX = destination ? destination->Position().x : thisTransform->Position().x;
        tweener = engine::DoMoveX(*thisTransform, endX, duration)
                      .SetEase(engine::Ease::InOutSine)
                      .SetFixedStep()
                      .OnComplete([] { StopSound(ROLLING_SOUND); });
    }
    CarryBottle(*thisTransform);
    PlaySound(ROLLING_SOUND);
}

void SkateboardMover::OnTriggerExit(engine::Collider& other) {
    if (IsPlayer(other)) {
        DropBottle();
    }
}

void SkateboardMover::OnDisable() {
    // Whatever the reason, the bottle must not go inactive with its ride.
    if (thisTransform) {
        DropBottleFrom(*thisTransform);
    }
    if (RoomSleeps(*this)) {
        return;
    }
    tweener.Kill();
    moving = false;
}

} // namespace upright
