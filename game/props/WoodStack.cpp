#include "game/props/WoodStack.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "game/props/PropSupport.h"

namespace upright {

UPRIGHT_COMPONENT(WoodStack);

void WoodStack::OnCollisionEnter(const engine::Collision& collision) {
    ++m_Touching;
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
    m_Touching = std::max(m_Touching - 1, 0);
    m_trigger = false;
}

void WoodStack::OnDisable() {
    // A stack going inactive while touched (its room rebuilt or asleep) hears no exit, though its touches
    // end: without this every stack would stay dead for the rest of the game. An untouched one ends none.
    if (m_Touching > 0) {
        m_Touching = 0;
        m_trigger = false;
    }
}

} // namespace upright
