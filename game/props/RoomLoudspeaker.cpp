/*
 * Starts a randomly chosen tune and the pumping animation when the bottle touches, and stops that
 * same tune when it leaves.
 */
#include "game/props/RoomLoudspeaker.h"

#include "engine/anim/Animator.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Random.h"
#include "game/props/PropSupport.h"

namespace upright {

UPRIGHT_COMPONENT(RoomLoudspeaker);

void RoomLoudspeaker::DescribeFields(engine::ComponentFields<RoomLoudspeaker>& fields) {
    fields.Field("thisAnimator", &RoomLoudspeaker::thisAnimator);
}

void RoomLoudspeaker::OnCollisionEnter(const engine::Collision& collision) {
    if (!IsPlayer(collision)) {
        return;
    }
    // The upper bound is exclusive, so the number is 1, 2 or 3, as in
    // "SoundEffect/loudspeakers-2". The path is kept because the exit must stop the tune that was
    // picked here.
    m_Audio = CLIP_PREFIX + std::to_string(engine::Random::Range(1, 4));
    if (thisAnimator) {
        thisAnimator->SetTrigger("Loudspeaker");
    }
    PlaySound(m_Audio);
}

void RoomLoudspeaker::OnCollisionExit(const engine::Collision& collision) {
    if (IsPlayer(collision) && !m_Audio.empty()) {
        StopSound(m_Audio);
    }
}

} // namespace upright
