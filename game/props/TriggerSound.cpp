/*
 * Turns the player entering a trigger into a sound whose name comes from the template.
 */
#include "game/props/TriggerSound.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/props/PropSupport.h"

namespace upright {

UPRIGHT_COMPONENT(TriggerSound);

void TriggerSound::DescribeFields(engine::ComponentFields<TriggerSound>& fields) {
    fields.Field("soundOnTrigger", &TriggerSound::soundOnTrigger);
}

void TriggerSound::OnTriggerEnter(engine::Collider& other) {
    // Other colliders also raise this event, so they are filtered out here.
    if (IsPlayer(other)) {
        PlaySound("SoundEffect/" + soundOnTrigger);
    }
}

} // namespace upright
