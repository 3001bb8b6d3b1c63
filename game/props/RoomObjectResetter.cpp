/*
 * Remembers a prop's pose at wake-up and restores the chosen parts of it on deactivation. Each
 * part has its own switch, and all are off by default, so a template must ask for every reset it
 * wants.
 */
#include "game/props/RoomObjectResetter.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/props/PropSupport.h"

namespace upright {

UPRIGHT_COMPONENT(RoomObjectResetter);

void RoomObjectResetter::DescribeFields(engine::ComponentFields<RoomObjectResetter>& fields) {
    fields.Field("resetPosition", &RoomObjectResetter::resetPosition)
        .Field("resetRotation", &RoomObjectResetter::resetRotation)
        .Field("resetRigidbody", &RoomObjectResetter::resetRigidbody)
        .Field("thisRigidbody", &RoomObjectResetter::thisRigidbody);
}

void RoomObjectResetter::Awake() {
    // The pose is saved relative to the parent, so it stays right if the room itself is moved
    // later.
    m_Position = GetTransform().LocalPosition();
    m_Rotation = GetTransform().LocalRotation();
}

void RoomObjectResetter::OnDisable() {
    if (RoomSleeps(*this)) {
        return;
    }
    if (resetPosition) {
        GetTransform().SetLocalPosition(m_Position);
    }
    if (resetRotation) {
        GetTransform().SetLocalRotation(m_Rotation);
    }
    // Needs both the switch and a body assigned in the template.
    if (resetRigidbody && thisRigidbody) {
        thisRigidbody->SetVelocity(engine::Vector3(0.0f));
    }
}

} // namespace upright
