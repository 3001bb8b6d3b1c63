/*
 * Drives a truck that carries the bottle. The first player touch lights the halo and starts the
 * move and wheel tweens; the moving flag then stays set after arrival, so later touches only
 * attach the bottle and play the engine sound. Deactivation resets the drive, so a later touch can
 * start it again.
 */
#include "game/props/MonsterCar.h"

#include "engine/anim/TransformTweens.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/props/PropSupport.h"

namespace upright {

UPRIGHT_COMPONENT(MonsterCar);

void MonsterCar::DescribeFields(engine::ComponentFields<MonsterCar>& fields) {
    fields.Field("thisTransform", &MonsterCar::thisTransform)
        .Field("wheels", &MonsterCar::wheels)
        .Field("lightHalo", &MonsterCar::lightHalo)
        .Field("destination", &MonsterCar::destination)
        .Field("duration", &MonsterCar::duration);
}

void MonsterCar::OnCollisionEnter(const engine::Collision& collision) {
    if (!IsPlayer(collision) || !thisTransform) {
        return;
    }
    if (!moving) {
        SetHalo(true);
        AnimateMove();
        AnimateWheels();
    }
    CarryBottle(*thisTransform);
    PlaySound(ENGINE_SOUND);
}

void MonsterCar::AnimateMove() {
    moving = true;
    // Without a destination the truck stays where it is while its wheels still turn.
    const float endX = destination ? destination->Position().x : thisTransform->Position().x;
    moveTween =
        engine::DoMoveX(*thisTransform, endX, duration).SetEase(engine::Ease::InOutSine).SetFixedStep();
}

void MonsterCar::AnimateWheels() {
    for (const auto& wheel : wheels) {
        engine::Transform* w = wheel.Get();
        if (w == nullptr) {
            continue;
        }
        const engine::Vector3 start = w->EulerAngles();
        float z = start.z;
        // The end angle is absolute: a duration of 3 gives 1080 degrees, three turns in 3 s from a
        // start of 0. The getter returns the captured start, so the tween does not depend on Euler
        // angles read back from the wheel.
        rotateTweens.push_back(
            engine::Tween::To(
                [z] { return z; },
                [w, start](float value) { w->SetEulerAngles(engine::Vector3(start.x, start.y, value)); },
                duration * 360.0f, duration)
                .SetEase(engine::Ease::InOutSine)
                .SetTarget(w));
    }
}

void MonsterCar::OnCollisionExit(const engine::Collision& collision) {
    if (IsPlayer(collision)) {
        DropBottle();
        SetHalo(false);
    }
}

void MonsterCar::OnDisable() {
    // Whatever the reason, the bottle must not go inactive with its ride.
    if (thisTransform) {
        DropBottleFrom(*thisTransform);
    }
    if (RoomSleeps(*this)) {
        // The bottle has been dropped by now, but the tweens and the moving flag are kept when
        // RoomSleeps holds.
        return;
    }
    SetHalo(false);
    moveTween.Kill();
    for (engine::Tween& spin : rotateTweens) {
        spin.Kill();
    }
    // AnimateWheels appends, so without this the next drive would add its spins to the dead ones.
    rotateTweens.clear();
    moving = false;
}

void MonsterCar::SetHalo(bool on) {
    if (lightHalo) {
        lightHalo->SetActive(on);
    }
}

} // namespace upright
