/*
 * Relaunches the bottle as it enters the trigger, then lifts the toasts in a routine after a short
 * wait. Deactivation makes the toasts kinematic again, unless the room only sleeps.
 */
#include "game/props/RoomToaster.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "game/gameplay/BottleControl.h"
#include "game/props/PropSupport.h"

namespace upright {

UPRIGHT_COMPONENT(RoomToaster);

void RoomToaster::DescribeFields(engine::ComponentFields<RoomToaster>& fields) {
    fields.Field("firstToast", &RoomToaster::firstToast).Field("secondToast", &RoomToaster::secondToast);
}

void RoomToaster::OnTriggerEnter(engine::Collider& other) {
    if (IsPlayer(other)) {
        StartRoutine(TriggerToasts());
    }
}

engine::Routine RoomToaster::TriggerToasts() {
    if (BottleControl* bottle = BottleControl::Instance()) {
        // Jumps are reset before the kick, so the launch does not depend on how many the bottle
        // had used.
        bottle->ResetJumps();
        bottle->Kick();
    }
    co_await engine::WaitSeconds{POP_DELAY};
    for (engine::Rigidbody* toast : {firstToast.Get(), secondToast.Get()}) {
        if (toast != nullptr) {
            toast->SetIsKinematic(false);
            // The lift is relative to where the toast is now: one at height 1 goes to 1.5. Being
            // no longer kinematic, it then falls under physics. Either toast may be absent.
            toast->MovePosition(toast->Position() + engine::Vector3(0, POP_HEIGHT, 0));
        }
    }
}

void RoomToaster::OnDisable() {
    if (RoomSleeps(*this)) {
        return;
    }
    for (engine::Rigidbody* toast : {firstToast.Get(), secondToast.Get()}) {
        if (toast != nullptr) {
            toast->SetIsKinematic(true);
            toast->GetGameObject().SetLayer(engine::Layers::IGNORE_COLLISION);
        }
    }
}

} // namespace upright
