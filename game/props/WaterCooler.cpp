/*
 * Reacts to each player collision by spraying particles, launching the bottle and playing a sound,
 * while a routine ends the spray later.
 */
#include "game/props/WaterCooler.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/render/ParticleSystem.h"
#include "game/gameplay/BottleControl.h"
#include "game/props/PropSupport.h"

namespace upright {

UPRIGHT_COMPONENT(WaterCooler);

void WaterCooler::DescribeFields(engine::ComponentFields<WaterCooler>& fields) {
    fields.Field("particles", &WaterCooler::particles).Field("m_Audio", &WaterCooler::m_Audio);
}

void WaterCooler::Start() {
    // Without a name the sound path would end at "SoundEffect/", so an empty field falls back to
    // the hydrant sound.
    if (m_Audio.empty()) {
        m_Audio = "hydrant";
    }
}

void WaterCooler::OnEnable() {
    if (particles) {
        // Keeps the cooler dry until it is touched.
        particles->Stop();
    }
}

void WaterCooler::OnCollisionEnter(const engine::Collision& collision) {
    if (!IsPlayer(collision)) {
        return;
    }
    if (particles) {
        particles->Play();
    }
    if (BottleControl* bottle = BottleControl::Instance()) {
        bottle->ResetJumps();
        bottle->Kick();
    }
    PlaySound("SoundEffect/" + m_Audio);
    StartRoutine(Stop());
}

engine::Routine WaterCooler::Stop() {
    // With m_duration at 3.3 the wait is 2.3 s.
    co_await engine::WaitSeconds{m_duration - 1};
    if (particles) {
        particles->Stop();
    }
}

} // namespace upright
