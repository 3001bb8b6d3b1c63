/*
 * Bounces the player's bottle off a mushroom. A touch starts the squash tween at once and a
 * routine that, after a short wait, resets the bottle's jumps, kicks it and plays the sound.
 */
#include "game/props/Mushroom.h"

#include "engine/anim/TransformTweens.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "game/gameplay/BottleControl.h"
#include "game/props/PropSupport.h"

namespace upright {

UPRIGHT_COMPONENT(Mushroom);

void Mushroom::DescribeFields(engine::ComponentFields<Mushroom>& fields) {
    fields.Field("m_trans", &Mushroom::m_trans).Field("m_audio", &Mushroom::m_audio);
}

void Mushroom::Awake() {
    if (!m_trans) {
        m_trans = &GetTransform();
    }
    // Without a name from the template, the sound played is "SoundEffect/mushrooms".
    if (m_audio.empty()) {
        m_audio = "mushrooms";
    }
}

void Mushroom::OnCollisionEnter(const engine::Collision& collision) {
    if (!IsPlayer(collision) || m_isTrigger) {
        return;
    }
    m_isTrigger = true;
    if (m_trans) {
        // Two yoyo legs move the transform to the offset height and back, taking twice m_duration.
        tweener = engine::DoLocalMoveY(*m_trans, GetTransform().LocalPosition().y - m_offset_y, m_duration)
                      .SetLoops(2, engine::LoopType::Yoyo);
    }
    StartRoutine(Kick());
}

engine::Routine Mushroom::Kick() {
    co_await engine::WaitSeconds{0.02f};
    // The lookup follows the wait; if there is no bottle by then, just the sound plays.
    if (BottleControl* bottle = BottleControl::Instance()) {
        bottle->ResetJumps();
        bottle->Kick();
    }
    PlaySound("SoundEffect/" + m_audio);
}

void Mushroom::OnDisable() {
    if (RoomSleeps(*this)) {
        return;
    }
    tweener.Kill();
}

} // namespace upright
