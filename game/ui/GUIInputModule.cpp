/*
 * Adds keyboard and gamepad focus to the toolkit's pointer module. Once per Process the navigation
 * scope is matched to the window manager's top window, then the key mode flags are set, then the
 * base module runs, and last the focus mark is moved. The flags have to be ready before the base
 * call because the move override reads them. Presses and clicks are passed on to UIManager.
 */
#include "game/ui/GUIInputModule.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/BaseInput.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/ui/UIManager.h"

namespace upright {

UPRIGHT_COMPONENT(GUIInputModule);

void GUIInputModule::DescribeFields(engine::ComponentFields<GUIInputModule>& fields) {
    using Module = engine::PointerInputModule;
    fields.Property("horizontalAxis", &Module::SetHorizontalAxis, &Module::HorizontalAxis)
        .Property("verticalAxis", &Module::SetVerticalAxis, &Module::VerticalAxis)
        .Property("submitButton", &Module::SetSubmitButton, &Module::SubmitButton)
        .Property("cancelButton", &Module::SetCancelButton, &Module::CancelButton)
        .Property("inputActionsPerSecond", &Module::SetInputActionsPerSecond, &Module::InputActionsPerSecond)
        .Property("repeatDelay", &Module::SetRepeatDelay, &Module::RepeatDelay)
        .Property("forceModuleActive", &Module::SetForceModuleActive, &Module::ForceModuleActive);
}

namespace {
// The window's largest interactable control (ties: the higher one), or nullptr.
engine::Selectable* FirstControl(const engine::GameObject& window) {
    // Area decides first: a 200 by 50 control (10000) beats a 90 by 100 one (9000). On equal areas
    // the higher top edge wins, and on a full tie the control met first stays. Because bestArea
    // starts at 0 and area must be positive, a collapsed control is not picked.
    engine::Selectable* best = nullptr;
    float bestArea = 0;
    float bestTop = 0;
    for (engine::Selectable* control : engine::Selectable::AllSelectables()) {
        if (!control->IsActiveAndEnabled() || !control->IsInteractable() ||
            !control->GetTransform().IsChildOf(window.GetTransform())) {
            continue;
        }
        const engine::Rect rect = engine::GetOrAddRectTransform(control->GetGameObject()).WorldRect();
        const float area = rect.width * rect.height;
        const float top = rect.y + rect.height;
        if (area > 0 && (area > bestArea || (area == bestArea && top > bestTop))) {
            best = control;
            bestArea = area;
            bestTop = top;
        }
    }
    return best;
}
} // namespace

void GUIInputModule::Process() {
    engine::EventSystem* system = GetEventSystem();
    // A null scope is a valid result when no window is up; SendMoveEventToSelectedObject then
    // accepts a selection anywhere.
    if (UIManager* ui = UIManager::Instance(); ui != nullptr && system != nullptr) {
        engine::GameObject* scope = ui->NavigationWindow();
        if (scope != system->NavigationScope()) {
            // Another window on top: what was selected in the last one is no place for the keys.
            system->SetSelectedGameObject(nullptr);
            system->SetNavigationScope(scope);
        }
    }
    // Cleared on each call, so the flag lasts for one Process only.
    m_FirstKey = false;
    if (GetInput().HasFocus() && NavigationKeyDown()) {
        // Has to read m_KeyMode before the next line sets it; in the other order m_FirstKey would
        // stay false.
        m_FirstKey = !m_KeyMode;
        m_KeyMode = true;
    }
    PointerInputModule::Process();
    // Checked after the base call, so a pointer press in the same frame as a key wins and the mark
    // goes away.
    if (GetInput().GetMouseButtonDown(0) || GetInput().GetMouseButtonDown(1) || GetInput().TouchCount() > 0) {
        m_KeyMode = false;
    }
    // Read only now because the base call may have changed the selection. A selected control that
    // has become inactive gets no mark.
    engine::GameObject* selected = system ? system->CurrentSelectedGameObject() : nullptr;
    ShowFocus(m_KeyMode && selected != nullptr && selected->ActiveInHierarchy() ? selected : nullptr);
}

bool GUIInputModule::NavigationKeyDown() const {
    // The axis names are also queried as button names, so an arrow counts on the frame it goes
    // down, not while held. The cancel button does not start key mode.
    const engine::BaseInput& input = GetInput();
    return input.GetButtonDown(HorizontalAxis()) || input.GetButtonDown(VerticalAxis()) ||
           input.GetButtonDown(SubmitButton());
}

bool GUIInputModule::SendMoveEventToSelectedObject() {
    engine::EventSystem* system = GetEventSystem();
    engine::GameObject* scope = system ? system->NavigationScope() : nullptr;
    engine::GameObject* selected = system ? system->CurrentSelectedGameObject() : nullptr;
    const bool selectionHere =
        selected != nullptr && selected->ActiveInHierarchy() &&
        (scope == nullptr || selected->GetTransform().IsChildOf(scope->GetTransform()));
    if (selectionHere && m_FirstKey) {
        return true; // the first key after a pointer press shows the focus where the pointer left it
    }
    // Applies in key mode too, for instance after Process dropped the selection for a new window.
    // With no usable control the selection becomes null and the key is still used up.
    if (!selectionHere && scope != nullptr && NavigationKeyDown()) {
        // The first key in a window shows where the focus is; it presses nothing.
        engine::Selectable* first = FirstControl(*scope);
        system->SetSelectedGameObject(first ? &first->GetGameObject() : nullptr);
        return true;
    }
    return PointerInputModule::SendMoveEventToSelectedObject();
}

void GUIInputModule::ShowFocus(engine::GameObject* control) {
    engine::Transform* want = control ? &control->GetTransform() : nullptr;
    // Without this early return the scale would be multiplied on each frame the focus stays put:
    // 1.12, then about 1.25, and so on.
    if (want == m_Marked.Get()) {
        return;
    }
    if (m_Marked) {
        m_Marked->SetLocalScale(m_MarkedScale);
    }
    m_Marked = engine::Ref<engine::Transform>(want);
    if (want != nullptr) {
        // Saved before enlarging, so that the control gets back its own scale, which need not be
        // 1.
        m_MarkedScale = want->LocalScale();
        want->SetLocalScale(m_MarkedScale * FOCUS_SCALE);
    }
}

void GUIInputModule::OnDisable() {
    // Gives the marked control its scale back first, since a disabled module has no further
    // Process to do it.
    ShowFocus(nullptr);
    PointerInputModule::OnDisable();
}

void GUIInputModule::OnPressStarted(engine::GameObject* currentOverGo) {
    UIManager::Instance()->OnPointerDown(currentOverGo);
}

void GUIInputModule::OnPressEnded(engine::GameObject* currentOverGo) {
    UIManager::Instance()->OnPointerUp(currentOverGo);
}

void GUIInputModule::OnClickCompleted(engine::GameObject* clicked) {
    UIManager::Instance()->OnPointerClick(clicked);
}

} // namespace upright
