/*
 * Connects the canvases to the frame loop: layout runs in the late update and drawing when the
 * renderer asks for its overlay. The constructor registers this object by pointer and the
 * destructor takes it out again, so the runtime and renderer must outlive it.
 */
#include "engine/ui/UISystem.h"

#include "engine/core/Runtime.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIComponents.h"

namespace engine {

UISystem::UISystem(Runtime& runtime, RenderSystem* render) : m_Runtime(runtime), m_Render(render) {
    RegisterUIComponents();
    m_Runtime.AddSystem(this);
    if (m_Render) {
        m_Render->AddOverlay(this);
    }
}

UISystem::~UISystem() {
    if (m_Render) {
        m_Render->RemoveOverlay(this);
    }
    m_Runtime.RemoveSystem(this);
}

void UISystem::OnLateUpdate() {
    Canvas::ForceUpdateCanvases();
}

void UISystem::RenderOverlay(DrawList2D& list) {
    BuildDrawList(list);
}

void UISystem::BuildDrawList(DrawList2D& list) {
    for (Canvas* canvas : Canvas::RootCanvases()) {
        // Layout runs again here, so changes made since the late update are drawn too.
        canvas->UpdateLayout();
        canvas->BuildDrawList(list);
    }
}

} // namespace engine
