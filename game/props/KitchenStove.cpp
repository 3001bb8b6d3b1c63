/*
 * Shows steam on the bottle when the player touches the stove and hides it through a timer started
 * when the player leaves.
 */
#include "game/props/KitchenStove.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/TimerScheduler.h"
#include "game/gameplay/BottleControl.h"
#include "game/props/PropSupport.h"

namespace upright {

UPRIGHT_COMPONENT(KitchenStove);

void KitchenStove::OnCollisionEnter(const engine::Collision& collision) {
    if (!IsPlayer(collision)) {
        return;
    }
    if (BottleControl* bottle = BottleControl::Instance()) {
        bottle->ShowSteam();
    }
}

void KitchenStove::OnCollisionExit(const engine::Collision& collision) {
    if (!IsPlayer(collision)) {
        return;
    }
    engine::TimerScheduler::Current().After(
        STEAM_AFTER_LEAVE,
        [] {
            // The bottle is looked up when the timer fires, not captured on leaving, so one that
            // has gone by then is skipped.
            if (BottleControl* bottle = BottleControl::Instance()) {
                bottle->HideSteam();
            }
        },
        this);
}

} // namespace upright
