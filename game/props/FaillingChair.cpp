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
    if (inRotate || !rBody) {
        return;
    }
    inRotate = true;
    engine::Rigidbody* body = rBody.Get();
    tweener = engine::Tween::To([body] { return body->Rotation(); },
                                [body](engine::Quaternion value) { body->MoveRotation(value); },
                                engine::EulerToQuaternion(engine::Vector3(0, 0, rotation)), time)
                  .SetTarget(body)
                  .OnComplete([this] {
                      if (rBody) {
                          rBody->SetIsKinematic(false);
                      }
                  });
}

void FaillingChair::OnDisable() {
    if (RoomSleeps(*this)) {
        return;
    }
    tweener.Kill();
    inRotate = false;
    if (rBody) {
        rBody->SetIsKinematic(true);
    }
}

} // namespace upright
