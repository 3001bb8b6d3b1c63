#include "game/ui/UIPressGuard.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"

namespace upright {

UPRIGHT_COMPONENT(UIPressGuard);

void UIPressGuard::Hold(engine::GameObject& window, float seconds) {
    auto* guard = window.GetComponent<UIPressGuard>();
    if (guard == nullptr) {
        guard = &window.AddComponent<UIPressGuard>();
        // A group of its own: the window's template may fade or block through its groups.
        guard->m_group = engine::Ref<engine::CanvasGroup>(&window.AddComponent<engine::CanvasGroup>());
    }
    guard->m_until = engine::Time::UnscaledTime() + seconds;
    if (guard->m_group) {
        guard->m_group->SetInteractable(false);
    }
}

bool UIPressGuard::Holding(const engine::GameObject& window) {
    const auto* guard = window.GetComponent<UIPressGuard>();
    return guard != nullptr && guard->m_group && !guard->m_group->Interactable();
}

void UIPressGuard::Update() {
    if (m_group && !m_group->Interactable() && engine::Time::UnscaledTime() >= m_until) {
        Release();
    }
}

void UIPressGuard::OnDisable() {
    // A window hidden while held must not come back held by an old opening.
    Release();
}

void UIPressGuard::Release() {
    if (m_group) {
        m_group->SetInteractable(true);
    }
}

} // namespace upright
