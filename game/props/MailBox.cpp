/*
 * Opens a mailbox door and lets its loose parts fall when the player touches it. Awake gathers the
 * door and the bodies once; Trigger and OnDisable then work on those same references, one
 * releasing the bodies and the other making them kinematic again.
 */
#include "game/props/MailBox.h"

#include "engine/anim/TransformTweens.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/props/PropSupport.h"

namespace upright {

UPRIGHT_COMPONENT(MailBox);

void MailBox::DescribeFields(engine::ComponentFields<MailBox>& fields) {
    fields.Field("rotation", &MailBox::rotation).Field("time", &MailBox::time);
}

void MailBox::Awake() {
    if (engine::GameObject* door = GetGameObject().FindChild("Door")) {
        m_Door = &door->GetTransform();
    }
    // Awake runs before the children count as active in the hierarchy, so their own flags decide.
    for (engine::Rigidbody* body : GetGameObject().GetComponentsInChildren<engine::Rigidbody>(true)) {
        // Walks from the body's object up to, but not including, the mailbox; one inactive object
        // on the way rules the body out. A body on the mailbox itself skips the loop and is kept.
        bool active = true;
        for (const engine::GameObject* o = &body->GetGameObject(); o != &GetGameObject();
             o = o->ParentObject()) {
            active = active && o->ActiveSelf();
        }
        if (active) {
            m_Bodies.emplace_back(body);
        }
    }
}

void MailBox::OnCollisionEnter(const engine::Collision& collision) {
    if (IsPlayer(collision) && !inRotate) {
        Trigger();
    }
}

void MailBox::Trigger() {
    inRotate = true;
    if (m_Door) {
        m_DoorTween = engine::DoRotate(*m_Door, engine::Vector3(rotation, 0, 0), time);
    }
    PlaySound("SoundEffect/mailbox");
    SetKinematic(m_Bodies, false);
}

void MailBox::OnDisable() {
    // With RoomSleeps true, an opened mailbox keeps its door tween, its flag and its released
    // parts.
    if (RoomSleeps(*this)) {
        return;
    }
    m_DoorTween.Kill();
    inRotate = false;
    SetKinematic(m_Bodies, true);
}

} // namespace upright
