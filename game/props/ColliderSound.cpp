/*
 * Starts a sound when the player touches the prop and, if m_needOff is set, stops it when the
 * player leaves.
 */
#include "game/props/ColliderSound.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/props/PropSupport.h"

namespace upright {

UPRIGHT_COMPONENT(ColliderSound);

void ColliderSound::DescribeFields(engine::ComponentFields<ColliderSound>& fields) {
    fields.Field("soundOnCollide", &ColliderSound::soundOnCollide)
        .Field("m_needOff", &ColliderSound::m_needOff);
}

void ColliderSound::Awake() {
    // The match is case-sensitive and replaces the whole path: "SoundEffect/old_tv" becomes
    // "Stream/tv". Rewriting the field keeps the play and stop calls on the same path.
    if (soundOnCollide.find("tv") != std::string::npos) {
        soundOnCollide = TV_SOUND;
    }
}

void ColliderSound::OnCollisionEnter(const engine::Collision& collision) {
    if (IsPlayer(collision)) {
        PlaySound(soundOnCollide);
    }
}

void ColliderSound::OnCollisionExit(const engine::Collision& collision) {
    if (IsPlayer(collision) && m_needOff) {
        StopSound(soundOnCollide);
    }
}

} // namespace upright
