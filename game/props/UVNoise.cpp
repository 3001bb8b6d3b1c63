/*
 * Touches the renderer's material each time the component is enabled, then runs a routine that
 * waits one frame and ends.
 */
#include "game/props/UVNoise.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/render/MeshRenderer.h"

namespace upright {

UPRIGHT_COMPONENT(UVNoise);

void UVNoise::DescribeFields(engine::ComponentFields<UVNoise>& fields) {
    fields.Field("uvRand", &UVNoise::uvRand)
        .Field("frameDelay", &UVNoise::frameDelay)
        .Field("smoothScroll", &UVNoise::smoothScroll)
        .Field("renderModel", &UVNoise::renderModel);
}

void UVNoise::OnEnable() {
    if (!renderModel) {
        renderModel = GetComponent<engine::MeshRenderer>();
    }
    if (renderModel) {
        // The result is dropped on purpose: the call itself is what gives the renderer its own
        // material.
        renderModel->GetMaterial();
    }
    m_Routine = StartRoutine(Settle());
}

engine::Routine UVNoise::Settle() {
    co_await engine::NextFrame{};
}

void UVNoise::OnDisable() {
    // Covers a disable that comes before the one-frame wait is over.
    StopRoutine(m_Routine);
}

} // namespace upright
