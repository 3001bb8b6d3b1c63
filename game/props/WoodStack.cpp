#include "game/props/WoodStack.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "game/props/PropSupport.h"

namespace upright {

UPRIGHT_COMPONENT(WoodStack);

void WoodStack::OnCollisionEnter(const engine::Collision& collision) {
    if (IsPlayer(collision) && !m_trigger) {
        Trigger();
    }
}

void WoodStack::Trigger() {
    m_trigger = true;
    PlaySound("SoundEffect/wood_falling");
    engine::GameObject* pile = GetGameObject().ParentObject();
    for (engine::Rigidbody* body :
         (pile != nullptr ? *pile : GetGameObject()).GetComponentsInChildren<engine::Rigidbody>()) {
        body->SetIsKinematic(false);
    }
}

void WoodStack::OnCollisionExit(const engine::Collision&) {
    m_trigger = false;
}

void WoodStack::OnDisable() {
    // A stack taken away while touched (a revive rebuilds its room) hears no exit: without this every
    // stack would stay dead for the rest of the game.
    m_trigger = false;
}

} // namespace upright
