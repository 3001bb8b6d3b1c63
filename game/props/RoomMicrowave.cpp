/*
 * Swaps one renderer's material between an on and an off look as the bottle comes and goes. All
 * changes go through SetLook, and no separate on/off flag is kept.
 */
#include "game/props/RoomMicrowave.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/props/PropSupport.h"

namespace upright {

UPRIGHT_COMPONENT(RoomMicrowave);

void RoomMicrowave::DescribeFields(engine::ComponentFields<RoomMicrowave>& fields) {
    fields.Field("microwaveMesh", &RoomMicrowave::microwaveMesh)
        .Field("microwaveOffMat", &RoomMicrowave::microwaveOffMat)
        .Field("microwaveOnMat", &RoomMicrowave::microwaveOnMat);
}

void RoomMicrowave::OnDisable() {
    // Going to sleep leaves the current look alone; only a room taken down puts the off material
    // back.
    if (RoomSleeps(*this)) {
        return;
    }
    SetLook(microwaveOffMat);
}

void RoomMicrowave::OnCollisionEnter(const engine::Collision& collision) {
    if (IsPlayer(collision)) {
        SetLook(microwaveOnMat);
        PlaySound("SoundEffect/microwave");
    }
}

void RoomMicrowave::OnCollisionExit(const engine::Collision& collision) {
    if (IsPlayer(collision)) {
        SetLook(microwaveOffMat);
    }
}

void RoomMicrowave::SetLook(const std::shared_ptr<engine::Material>& material) {
    // The mesh is optional: without it the microwave still beeps on touch.
    if (microwaveMesh) {
        microwaveMesh->SetSharedMaterial(material);
    }
}

} // namespace upright
