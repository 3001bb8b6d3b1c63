/*
 * Answers the bottle's touch by tweening the first child along local Z and playing a sound.
 * m_isTrigger links the two collision callbacks: enter acts only while it is clear and exit only
 * while it is set, so repeated enters do not restart the move.
 */
#include "game/props/BirdHouse.h"

#include "engine/anim/TransformTweens.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "game/props/PropSupport.h"

namespace upright {

UPRIGHT_COMPONENT(BirdHouse);

void BirdHouse::OnCollisionEnter(const engine::Collision& collision) {
    if (IsPlayer(collision) && !m_isTrigger) {
        Trigger();
    }
}

void BirdHouse::Trigger() {
    m_isTrigger = true;
    MoveBird(OUT_Z, 0.2f);
    PlaySound("SoundEffect/birdhouse_bird");
}

void BirdHouse::OnCollisionExit(const engine::Collision& collision) {
    if (IsPlayer(collision) && m_isTrigger) {
        m_isTrigger = false;
        MoveBird(IN_Z, 1);
    }
}

void BirdHouse::MoveBird(float z, float seconds) {
    if (GetTransform().ChildCount() > 0) {
        tweener = engine::DoLocalMoveZ(*GetTransform().GetChild(0), z, seconds);
    }
}

void BirdHouse::OnDisable() {
    // While the room sleeps, the tween is left as it is.
    if (RoomSleeps(*this)) {
        return;
    }
    tweener.Kill();
}

} // namespace upright
