/*
 * Runs a tween that turns a part after the bottle touches it. The touch starts a routine, the
 * routine waits and starts the tween, and deactivation kills the tween and re-arms the trigger.
 */
#include "game/props/RotateTrigger.h"

#include "engine/anim/TransformTweens.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "game/props/PropSupport.h"

namespace upright {

UPRIGHT_COMPONENT(RotateTrigger);

void RotateTrigger::DescribeFields(engine::ComponentFields<RotateTrigger>& fields) {
    fields.Field("m_rotation", &RotateTrigger::m_rotation)
        .Field("m_duration", &RotateTrigger::m_duration)
        .Field("m_trans", &RotateTrigger::m_trans)
        .Field("m_loop", &RotateTrigger::m_loop)
        .Field("m_delay", &RotateTrigger::m_delay);
}

void RotateTrigger::Awake() {
    // Without an assigned part the object turns itself.
    if (!m_trans) {
        m_trans = &GetTransform();
    }
}

void RotateTrigger::OnCollisionEnter(const engine::Collision& collision) {
    if (IsPlayer(collision) && !m_inRotate) {
        StartRoutine(DoRotation());
    }
}

engine::Routine RotateTrigger::DoRotation() {
    co_await engine::WaitSeconds{m_delay};
    // Stays set after the turn has ended and is cleared only in OnDisable, so a part that has
    // turned ignores further touches until then.
    m_inRotate = true;
    if (m_trans) {
        tweener =
            engine::DoLocalRotate(*m_trans, m_rotation, m_duration).SetLoops(m_loop, engine::LoopType::Yoyo);
    }
}

void RotateTrigger::OnDisable() {
    if (RoomSleeps(*this)) {
        return;
    }
    tweener.Kill();
    m_inRotate = false;
}

} // namespace upright
