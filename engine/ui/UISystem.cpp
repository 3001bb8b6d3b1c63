#include "engine/ui/UISystem.h"

#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"

namespace engine {

UISystem::UISystem(Runtime& runtime) : m_Runtime(runtime) {
    m_Runtime.AddSystem(this);
}

UISystem::~UISystem() {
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
        canvas->UpdateLayout();
        canvas->BuildDrawList(list);
    }
}

} // namespace engine
