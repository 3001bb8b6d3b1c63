/*
 * Keeps a light and the material of a lampshade in step. Touching switches both on at once, while
 * leaving only schedules the switch-off through the timer scheduler. Activation and deactivation
 * force the off state unless the room is merely sleeping or waking, in which case the lamp keeps
 * its look.
 */
#include "game/props/RoomLamp.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/TimerScheduler.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/gameplay/LevelControl.h"
#include "game/props/PropSupport.h"

namespace upright {

UPRIGHT_COMPONENT(RoomLamp);

void RoomLamp::DescribeFields(engine::ComponentFields<RoomLamp>& fields) {
    fields.Field("lampLight", &RoomLamp::lampLight)
        .Field("lampMesh", &RoomLamp::lampMesh)
        .Field("lampOffMat", &RoomLamp::lampOffMat)
        .Field("lampOnMat", &RoomLamp::lampOnMat);
}

bool RoomLamp::IsOn() const {
    return lampLight && lampLight->IsEnabled();
}

void RoomLamp::OnEnable() {
    if (RoomSleeps(*this)) {
        return;
    }
    // Starts dark however the light was authored, and gives the shade its matching off material.
    SwitchOff();
    if (LevelControl* level = LevelControl::Instance()) {
        level->WarmUpLightShaderVariants();
    }
}

void RoomLamp::OnDisable() {
    if (RoomSleeps(*this)) {
        return;
    }
    SwitchOff();
}

void RoomLamp::OnCollisionEnter(const engine::Collision& collision) {
    // A touch while the light is still on neither switches nor sounds again.
    if (IsPlayer(collision) && lampLight && !lampLight->IsEnabled()) {
        SwitchOn();
        PlaySound(LIGHT_SOUND);
    }
}

void RoomLamp::OnCollisionExit(const engine::Collision& collision) {
    if (IsPlayer(collision)) {
        engine::TimerScheduler::Current().After(
            1, [this] { SwitchOff(); }, this);
    }
}

// Needs lampLight to be set, which OnCollisionEnter tests before calling; the shade mesh is
// optional.
void RoomLamp::SwitchOn() {
    lampLight->SetEnabled(true);
    if (lampMesh) {
        lampMesh->SetSharedMaterial(lampOnMat);
    }
}

void RoomLamp::SwitchOff() {
    if (lampLight) {
        lampLight->SetEnabled(false);
    }
    if (lampMesh) {
        lampMesh->SetSharedMaterial(lampOffMat);
    }
}

} // namespace upright
