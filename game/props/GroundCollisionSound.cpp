/*
 * Plays a sound at the part's own position on its first contact with the ground layer. The
 * collided flag silences later hits until a deactivation clears it.
 */
#include "game/props/GroundCollisionSound.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collision.h"
#include "game/props/PropSupport.h"

namespace upright {

UPRIGHT_COMPONENT(GroundCollisionSound);

void GroundCollisionSound::DescribeFields(engine::ComponentFields<GroundCollisionSound>& fields) {
    fields.Field("soundName", &GroundCollisionSound::soundName);
}

void GroundCollisionSound::OnCollisionEnter(const engine::Collision& collision) {
    const engine::GameObject* other = collision.GetGameObject();
    if (collided || other == nullptr || other->Layer() != engine::Layers::GROUND) {
        return;
    }
    collided = true;
    // soundName is a bare name: "plate" plays "SoundEffect/plate".
    PlaySoundAt(GetTransform(), "SoundEffect/" + soundName);
}

void GroundCollisionSound::OnDisable() {
    // When RoomSleeps holds, the flag survives, so a part that already sounded stays silent.
    if (RoomSleeps(*this)) {
        return;
    }
    collided = false;
}

} // namespace upright
