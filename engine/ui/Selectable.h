#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Graphic.h"

namespace engine {

template <typename C> class ComponentFields;

// Tints for a selectable's states, multiplied by colorMultiplier, faded over fadeDuration.
struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor = Color::FromBytes(245, 245, 245);
    Color pressedColor = Color::FromBytes(200, 200, 200);
    Color selectedColor = Color::FromBytes(245, 245, 245);
    Color disabledColor = Color::FromBytes(200, 200, 200, 128);
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;
};

// Base of the interactive controls: it tracks hover, press and selection, shows them by tinting its
// target graphic, and answers navigation moves by selecting the nearest selectable in that direction.
// Not interactable when switched off or when a canvas group above says so.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler,
                   public IMoveHandler {
public:
    enum class Transition { None, ColorTint };
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    std::string_view TypeName() const override { return "Selectable"; }
    // Template fields (see ComponentRegistry).
    static void DescribeFields(ComponentFields<Selectable>& fields);
    // The same fields for a class derived from this one (definition in UIFields.h).
    template <typename C> static void DescribeSelectableFields(ComponentFields<C>& fields);

    bool Interactable() const { return m_Interactable; }
    void SetInteractable(bool interactable);
    // Interactable and allowed by every canvas group above.
    bool IsInteractable() const;
    // The graphic that shows the state (the object's own graphic unless set).
    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* graphic) { m_TargetGraphic = Ref<Graphic>(graphic); }
    Transition GetTransition() const { return m_Transition; }
    void SetTransition(Transition transition) { m_Transition = transition; }
    const ColorBlock& Colors() const { return m_Colors; }
    void SetColors(const ColorBlock& colors);
    SelectionState CurrentSelectionState() const;

    // Makes this the event system's selected object.
    virtual void Select();
    // The nearest interactable selectable whose centre lies in the direction, or nullptr; only those under
    // the event system's navigation scope when it has one.
    Selectable* FindSelectable(Vector2 direction) const;
    static const std::vector<Selectable*>& AllSelectables();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;
    void OnMove(AxisEventData& eventData) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Picks up changes of canvas groups above.
    void Update() override;
    virtual void DoStateTransition(SelectionState state, bool instant);
    void EvaluateAndTransition(bool instant = false);

    bool m_IsPointerInside = false;
    bool m_IsPointerDown = false;
    bool m_HasSelection = false;

private:
    bool m_Interactable = true;
    Ref<Graphic> m_TargetGraphic;
    Transition m_Transition = Transition::ColorTint;
    ColorBlock m_Colors;
    SelectionState m_LastState = SelectionState::Normal;
    bool m_LastInteractable = true;
    // What the canvas groups above said, kept until a group or the hierarchy changes.
    mutable bool m_GroupsAllow = true;
    mutable std::uint64_t m_GroupsAt = ~std::uint64_t{0};
    mutable std::uint64_t m_HierarchyAt = ~std::uint64_t{0};
};

} // namespace engine
