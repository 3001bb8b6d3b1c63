/*
 * Starts a turn-then-fall tween on the log's body once the player leaves its trigger. m_isTrigger
 * blocks a second start until OnDisable re-arms the log.
 */
#include "game/props/WoodMedium.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/Rigidbody.h"
#include "game/props/PropSupport.h"

namespace upright {

UPRIGHT_COMPONENT(WoodMedium);

void WoodMedium::DescribeFields(engine::ComponentFields<WoodMedium>& fields) {
    fields.Field("time", &WoodMedium::time).Field("rotation", &WoodMedium::rotation);
}

void WoodMedium::Awake() {
    body = GetComponent<engine::Rigidbody>();
}

void WoodMedium::OnTriggerExit(engine::Collider& other) {
    if (IsPlayer(other) && !m_isTrigger) {
        Trigger();
    }
}

void WoodMedium::Trigger() {
    m_isTrigger = true;
    if (body) {
        tweener = TurnThenFall(*body, rotation, time);
    }
}

void WoodMedium::OnDisable() {
    // A sleeping room keeps the log as it is, tween and flag included; any other disable resets
    // it.
    if (RoomSleeps(*this)) {
        return;
    }
    tweener.Kill();
    m_isTrigger = false;
    if (body) {
        // Takes the log back out of physics, so it holds still until triggered again.
        body->SetIsKinematic(true);
    }
}

} // namespace upright
