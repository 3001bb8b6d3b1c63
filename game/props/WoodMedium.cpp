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
    engine::Rigidbody* log = body.Get();
    if (log == nullptr) {
        return;
    }
    tweener = engine::Tween::To([log] { return log->Rotation(); },
                                [log](engine::Quaternion value) { log->MoveRotation(value); },
                                engine::EulerToQuaternion(engine::Vector3(0, 0, rotation)), time)
                  .SetTarget(log)
                  .OnComplete([log] { log->SetIsKinematic(false); });
}

void WoodMedium::OnDisable() {
    if (RoomSleeps(*this)) {
        return;
    }
    tweener.Kill();
    m_isTrigger = false;
    if (body) {
        body->SetIsKinematic(true);
    }
}

} // namespace upright
