/*
 * Runs a repeating flame cycle and ends the game when the player is in the trigger during a burn.
 * Update alone moves the cycle on; the trigger callbacks just read m_isTrapEnabled, which Start
 * and the particles do not affect.
 */
#include "game/props/FireGrill.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "game/flow/GameManager.h"
#include "game/props/PropSupport.h"

namespace upright {

UPRIGHT_COMPONENT(FireGrill);

void FireGrill::DescribeFields(engine::ComponentFields<FireGrill>& fields) {
    fields.Field("m_particles", &FireGrill::m_particles)
        .Field("m_isTrapEnabled", &FireGrill::m_isTrapEnabled);
}

void FireGrill::Start() {
    // A template may leave the particles unset; the first child is then searched for them.
    if (!m_particles && GetTransform().ChildCount() > 0) {
        m_particles = GetTransform().GetChild(0)->GetGameObject().GetComponent<engine::ParticleSystem>();
    }
    if (m_particles) {
        m_particles->Stop();
    }
}

void FireGrill::Update() {
    m_accumulateTime += engine::Time::DeltaTime();
    // The timer starts at 3, so it reaches 4 after 1 s and lights the flames; they go out at 2.1
    // and light again at 4. Subtracting the interval keeps the overshoot: 4.02 becomes 0.02, so
    // the rhythm does not drift.
    if (m_accumulateTime >= m_internal) {
        m_accumulateTime -= m_internal;
        SetUpTrap();
    } else if (m_accumulateTime >= m_fireDuration && m_isTrapEnabled) {
        if (m_particles) {
            m_particles->Stop();
        }
        m_isTrapEnabled = false;
    }
}

void FireGrill::SetUpTrap() {
    if (m_particles) {
        m_particles->Stop();
        m_particles->Play();
    }
    PlaySoundAt(GetTransform(), m_audio);
    m_isTrapEnabled = true;
}

void FireGrill::OnTriggerEnter(engine::Collider& other) {
    Trigger(other);
}

void FireGrill::OnTriggerStay(engine::Collider& other) {
    // Needed for a bottle that was already inside when the flames lit, as it gets no new enter
    // event.
    Trigger(other);
}

void FireGrill::Trigger(const engine::Collider& other) {
    if (IsPlayer(other) && m_isTrapEnabled) {
        GameManager::Instance()->GameOver();
    }
}

} // namespace upright
