/*
 * Ties a light object to the bottle's touch: contact switches it on, leaving switches it off, and
 * both play the same sound. The light's own active state is the record of on or off, so both
 * handlers test it and the sound marks a real change only.
 */
#include "game/props/ParkLamp.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/props/PropSupport.h"

namespace upright {

UPRIGHT_COMPONENT(ParkLamp);

void ParkLamp::DescribeFields(engine::ComponentFields<ParkLamp>& fields) {
    fields.Field("m_lampLight", &ParkLamp::m_lampLight);
}

bool ParkLamp::IsOn() const {
    return m_lampLight && m_lampLight->ActiveSelf();
}

void ParkLamp::Awake() {
    // Falls back to the first child only when the field was left unset; with no children either,
    // the lamp stays without a light and ignores touches.
    if (!m_lampLight && GetTransform().ChildCount() > 0) {
        m_lampLight = &GetTransform().GetChild(0)->GetGameObject();
    }
}

void ParkLamp::OnDisable() {
    if (RoomSleeps(*this)) {
        return;
    }
    if (m_lampLight) {
        m_lampLight->SetActive(false);
    }
}

void ParkLamp::OnCollisionEnter(const engine::Collision& collision) {
    if (IsPlayer(collision) && m_lampLight && !m_lampLight->ActiveSelf()) {
        m_lampLight->SetActive(true);
        PlaySound(LIGHT_SOUND);
    }
}

void ParkLamp::OnCollisionExit(const engine::Collision& collision) {
    if (IsPlayer(collision) && IsOn()) {
        m_lampLight->SetActive(false);
        PlaySound(LIGHT_SOUND);
    }
}

} // namespace upright
