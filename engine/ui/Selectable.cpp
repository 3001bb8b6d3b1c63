/*
 * Tracks hover, press and selection of a control and shows the resulting state as a tint on its
 * target graphic. Event handlers set a flag and call EvaluateAndTransition, which picks one state
 * from the flags and passes it to DoStateTransition for the colour fade. Enabled controls stand in
 * one shared list, which FindSelectable searches when a navigation move arrives. Update polls
 * whether the control is interactable, because a canvas group can change that without calling it.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <limits>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventSystem.h"

namespace engine {

UPRIGHT_COMPONENT(Selectable);
namespace {
// Holds plain pointers, so each control must leave the list before it goes away; OnDisable and
// OnDestroy both remove it.
std::vector<Selectable*>& Registry() {
    static std::vector<Selectable*> selectables;
    return selectables;
}
// Alpha is scaled along with the colour: white at 0.5 becomes (0.5, 0.5, 0.5, 0.5), half
// transparent as well as darker.
Color Scaled(Color c, float m) {
    return {c.r * m, c.g * m, c.b * m, c.a * m};
}
} // namespace

const std::vector<Selectable*>& Selectable::AllSelectables() {
    return Registry();
}

void Selectable::Awake() {
    if (!m_TargetGraphic) {
        m_TargetGraphic = Ref<Graphic>(GetGameObject().GetComponent<Graphic>());
    }
}

void Selectable::OnEnable() {
    Registry().push_back(this);
    // Remembered here so that the first Update does not take the initial value for a change and
    // start a fade over the instant tint.
    m_LastInteractable = IsInteractable();
    EvaluateAndTransition(true);
}

void Selectable::OnDisable() {
    std::erase(Registry(), this);
    // Forgets hover, press and selection so that enabling again starts clean. The tint goes
    // straight through DoStateTransition, because EvaluateAndTransition does nothing for an
    // inactive component and could pick Disabled instead of Normal.
    m_IsPointerInside = m_IsPointerDown = m_HasSelection = false;
    DoStateTransition(SelectionState::Normal, true);
}

void Selectable::OnDestroy() {
    std::erase(Registry(), this);
}

void Selectable::Update() {
    const bool interactable = IsInteractable();
    if (interactable != m_LastInteractable) {
        m_LastInteractable = interactable;
        EvaluateAndTransition();
    }
}

void Selectable::SetInteractable(bool interactable) {
    if (m_Interactable == interactable) {
        return;
    }
    // Set before the selection is cleared, so a transition run during the deselection already sees
    // the control as disabled.
    m_Interactable = interactable;
    EventSystem* system = EventSystem::Current();
    if (!interactable && system && system->CurrentSelectedGameObject() == &GetGameObject()) {
        system->SetSelectedGameObject(nullptr);
    }
    // Keeps the next Update from seeing the same change and starting the fade again. A canvas
    // group may still forbid interaction, so this can be false after switching on.
    m_LastInteractable = IsInteractable();
    EvaluateAndTransition();
}

// The control's own switch is tested first and needs no lookup. The groups' answer is reused until
// one of two change counters differs from its stored value; both stored values start at the
// largest 64-bit number, which makes the first call look it up.
bool Selectable::IsInteractable() const {
    if (!m_Interactable) {
        return false;
    }
    if (m_GroupsAt != CanvasGroup::InteractionChanges() || m_HierarchyAt != Component::ListenerChanges()) {
        m_GroupsAllow = CanvasGroup::Combined(GetGameObject()).interactable;
        m_GroupsAt = CanvasGroup::InteractionChanges();
        m_HierarchyAt = Component::ListenerChanges();
    }
    return m_GroupsAllow;
}

Graphic* Selectable::TargetGraphic() const {
    return m_TargetGraphic.Get();
}

void Selectable::SetColors(const ColorBlock& colors) {
    m_Colors = colors;
    EvaluateAndTransition();
}

// The order of the tests is the priority. After a left click the control is usually both selected
// and hovered and shows Selected; while the button is held it shows Pressed. Disabled hides the
// flags without clearing them.
Selectable::SelectionState Selectable::CurrentSelectionState() const {
    if (!IsInteractable()) {
        return SelectionState::Disabled;
    }
    if (m_IsPointerDown) {
        return SelectionState::Pressed;
    }
    if (m_HasSelection) {
        return SelectionState::Selected;
    }
    if (m_IsPointerInside) {
        return SelectionState::Highlighted;
    }
    return SelectionState::Normal;
}

// Handlers still update their flags while the component is inactive; only the visible transition
// is skipped.
void Selectable::EvaluateAndTransition(bool instant) {
    if (!IsActiveAndEnabled()) {
        return;
    }
    m_LastState = CurrentSelectionState();
    DoStateTransition(m_LastState, instant);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    Graphic* graphic = TargetGraphic();
    if (m_Transition != Transition::ColorTint || graphic == nullptr) {
        return;
    }
    Color tint = m_Colors.normalColor;
    switch (state) {
    case SelectionState::Normal:
        tint = m_Colors.normalColor;
        break;
    case SelectionState::Highlighted:
        tint = m_Colors.highlightedColor;
        break;
    case SelectionState::Pressed:
        tint = m_Colors.pressedColor;
        break;
    case SelectionState::Selected:
        tint = m_Colors.selectedColor;
        break;
    case SelectionState::Disabled:
        tint = m_Colors.disabledColor;
        break;
    }
    graphic->CrossFadeColor(Scaled(tint, m_Colors.colorMultiplier), instant ? 0.0f : m_Colors.fadeDuration,
                            true, true);
}

// Does nothing while the event system is in the middle of changing the selection, so a selection
// handler cannot start a nested change through this call.
void Selectable::Select() {
    EventSystem* system = EventSystem::Current();
    if (system && !system->AlreadySelecting()) {
        system->SetSelectedGameObject(&GetGameObject());
    }
}

// The direction must not be zero, since it is normalized by its length. Distances are measured
// between the centres of the world rectangles.
Selectable* Selectable::FindSelectable(Vector2 direction) const {
    const Vector2 from = GetOrAddRectTransform(GetGameObject()).WorldRect().Center();
    const Vector2 dir = glm::normalize(direction);
    Selectable* best = nullptr;
    float bestScore = 0;
    const EventSystem* system = EventSystem::Current();
    // Without a scope, every enabled control in the list is a candidate.
    const GameObject* scope = system ? system->NavigationScope() : nullptr;
    for (Selectable* other : Registry()) {
        if (other == this || !other->IsInteractable() || !other->IsActiveAndEnabled()) {
            continue;
        }
        if (scope != nullptr && !other->GetTransform().IsChildOf(scope->GetTransform())) {
            continue;
        }
        const Vector2 offset = GetOrAddRectTransform(other->GetGameObject()).WorldRect().Center() - from;
        const float along = glm::dot(offset, dir);
        // Drops controls behind or exactly beside this one, and any with the same centre.
        if (along <= 0) {
            continue;
        }
        // Prefers what lies straight ahead and near: along / distance².
        const float score = along / std::max(glm::dot(offset, offset), 1e-6f);
        if (score > bestScore) {
            bestScore = score;
            best = other;
        }
    }
    return best;
}

void Selectable::OnMove(AxisEventData& eventData) {
    Vector2 direction{0, 0};
    switch (eventData.moveDir) {
    case MoveDirection::Left:
        direction = {-1, 0};
        break;
    case MoveDirection::Right:
        direction = {1, 0};
        break;
    case MoveDirection::Up:
        direction = {0, 1};
        break;
    case MoveDirection::Down:
        direction = {0, -1};
        break;
    // Returns before the search, which could not normalize a zero direction.
    case MoveDirection::None:
        return;
    }
    // The event is marked as used only when there is a control to move to.
    if (Selectable* next = FindSelectable(direction)) {
        eventData.Use();
        next->Select();
    }
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left) {
        return;
    }
    if (IsInteractable()) {
        if (EventSystem* system = eventData.GetEventSystem()) {
            system->SetSelectedGameObject(&GetGameObject(), eventData);
        }
    }
    // Set even when the control is not interactable: it goes on showing Disabled, but turns to
    // Pressed if it becomes interactable while the button is held. Coming after the selection, it
    // makes Pressed the final state.
    m_IsPointerDown = true;
    EvaluateAndTransition();
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left) {
        return;
    }
    // The selection made on press remains, so the control normally goes to Selected and not back
    // to Highlighted.
    m_IsPointerDown = false;
    EvaluateAndTransition();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    // Hover shows only when the control is neither pressed nor selected, but the flag is kept for
    // when those end.
    m_IsPointerInside = true;
    EvaluateAndTransition();
}

void Selectable::OnPointerExit(PointerEventData&) {
    m_IsPointerInside = false;
    EvaluateAndTransition();
}

void Selectable::OnSelect(BaseEventData&) {
    m_HasSelection = true;
    EvaluateAndTransition();
}

void Selectable::OnDeselect(BaseEventData&) {
    m_HasSelection = false;
    EvaluateAndTransition();
}

} // namespace engine
