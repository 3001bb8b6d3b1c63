/*
 * Slides a can sideways when the player knocks it. The touch copies the can's local position into
 * m_X and m_Y, a tween changes m_X, and its update callback moves the body there; m_isTrigger
 * blocks further knocks until deactivation.
 */
#include "game/props/GarbageCan.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/props/PropSupport.h"

namespace upright {

UPRIGHT_COMPONENT(GarbageCan);

void GarbageCan::Awake() {
    body = GetComponent<engine::Rigidbody>();
}

void GarbageCan::OnCollisionEnter(const engine::Collision& collision) {
    if (IsPlayer(collision) && !m_isTrigger) {
        Trigger();
    }
}

void GarbageCan::Trigger() {
    m_isTrigger = true;
    PlaySound("SoundEffect/garbage_can");
    m_X = GetTransform().LocalPosition().x;
    m_Y = GetTransform().LocalPosition().y;
    // The tween changes only the number m_X; the body follows in OnUpdate, on the fixed step that
    // physics uses. From local X 0.2 it reaches m_target, 1, in 0.35 s, with m_Y held.
    tweener = engine::Tween::To([this] { return m_X; }, [this](float x) { m_X = x; }, m_target, m_duration)
                  .SetEase(engine::Ease::InOutSine)
                  .SetLoops(0)
                  .SetTarget(this)
                  .SetFixedStep()
                  .OnUpdate([this] {
                      if (body) {
                          body->MovePosition(AnchoredPosition(GetTransform(), engine::Vector3(m_X, m_Y, 0)));
                      }
                  });
}

void GarbageCan::OnDisable() {
    if (RoomSleeps(*this)) {
        return;
    }
    m_isTrigger = false;
}

} // namespace upright
