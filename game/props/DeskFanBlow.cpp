/*
 * Pushes the player's bottle along world +X with a force that weakens with distance from the fan.
 * Entering the trigger stores the bottle's transform and body; FixedUpdate then works from those
 * alone, so the push goes on outside the trigger until the computed power turns negative.
 */
#include "game/props/DeskFanBlow.h"

#include <fmt/format.h>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/props/PropSupport.h"

namespace upright {

UPRIGHT_COMPONENT(DeskFanBlow);

void DeskFanBlow::DescribeFields(engine::ComponentFields<DeskFanBlow>& fields) {
    fields.Field("maxDistance", &DeskFanBlow::maxDistance)
        .Field("blowPower", &DeskFanBlow::blowPower)
        .Field("windBlowParticles", &DeskFanBlow::windBlowParticles);
}

void DeskFanBlow::Start() {
    PlaySoundAt(GetTransform(), FAN_SOUND, true);
}

void DeskFanBlow::OnEnable() {
    if (windBlowParticles) {
        windBlowParticles->Play();
    }
}

void DeskFanBlow::OnDisable() {
    if (windBlowParticles) {
        windBlowParticles->Stop();
    }
}

void DeskFanBlow::OnTriggerEnter(engine::Collider& other) {
    if (!IsPlayer(other)) {
        return;
    }
    trackingBottle = &other.GetTransform();
    // The body is searched for upwards too, since the collider that entered may sit on a child of
    // it.
    bodyBottle = other.GetGameObject().GetComponentInParent<engine::Rigidbody>();
}

float DeskFanBlow::PowerAt(float x) const {
    // With the fan at X 3 and maxDistance 2, X 3 gives 1, X 4 gives 0.5, X 5 gives 0 and X 6 gives
    // -0.5; X 2, left of the fan, gives 1.5. maxDistance must not be 0.
    return 1.0f - (x - GetTransform().Position().x) / maxDistance;
}

void DeskFanBlow::FixedUpdate() {
    if (!trackingBottle) {
        return;
    }
    const float p = PowerAt(trackingBottle->Position().x);
    if (p >= 0) {
        if (bodyBottle) {
            bodyBottle->AddForce(engine::Vector3(1, 0, 0) * blowPower * p, engine::ForceMode::Acceleration);
        }
    } else {
        engine::Log::Info(fmt::format("Lost tracking bottle for power {}", p));
        // Only a new trigger entry starts the push again.
        trackingBottle = nullptr;
    }
}

} // namespace upright
