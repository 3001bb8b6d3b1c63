/*
 * Carries the bottle on a car that drives once. The first player touch attaches the bottle, then
 * starts the light, move and siren effects together; leaving the car or disabling it lets the
 * bottle go.
 */
#include "game/props/CopCar.h"

#include "engine/anim/TransformTweens.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/props/PropSupport.h"

namespace upright {

UPRIGHT_COMPONENT(CopCar);

void CopCar::DescribeFields(engine::ComponentFields<CopCar>& fields) {
    fields.Field("destination", &CopCar::destination).Field("duration", &CopCar::duration);
}

void CopCar::Awake() {
    // The duration field defaults to 0, so a template that leaves it out gets a one-second drive.
    if (duration <= 0) {
        duration = 1;
    }
}

void CopCar::OnCollisionEnter(const engine::Collision& collision) {
    if (IsPlayer(collision) && !m_isTrigger) {
        Trigger();
    }
}

void CopCar::Trigger() {
    CarryBottle(GetTransform());
    // Nothing here clears this flag again, not even OnDisable, which is what limits the car to one
    // drive.
    m_isTrigger = true;
    TriggerLight();
    TriggerMove();
    PlaySound(SIREN_SOUND);
}

void CopCar::TriggerLight() {
    int i = 0;
    for (engine::SpriteRenderer* sprite :
         GetGameObject().GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        sprite->GetGameObject().SetActive(true);
        // Each sprite's fade leg is 0.05 s longer than the one before (0.3, 0.35, 0.4 and so on),
        // so the lights drift out of step.
        engine::Tween::To([sprite] { return sprite->GetColor().a; },
                          [sprite](float alpha) {
                              engine::Color color = sprite->GetColor();
                              color.a = alpha;
                              sprite->SetColor(color);
                          },
                          0.0f, 0.3f + 0.05f * static_cast<float>(i))
            .SetLoops(10, engine::LoopType::Yoyo)
            .SetTarget(sprite);
        ++i;
    }
}

void CopCar::TriggerMove() {
    moving = true;
    // Without a destination the end is the car's current X: the tween runs but the car stays put.
    const float endX = destination ? destination->Position().x : GetTransform().Position().x;
    moveTween = engine::DoMoveX(GetTransform(), endX, duration).SetEase(engine::Ease::InOutSine);
}

void CopCar::OnCollisionExit(const engine::Collision& collision) {
    if (IsPlayer(collision)) {
        DropBottle();
    }
}

void CopCar::OnDisable() {
    DropBottleFrom(GetTransform());
}

} // namespace upright
