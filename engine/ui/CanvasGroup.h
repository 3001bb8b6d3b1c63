#pragma once
#include <cstdint>

#include "engine/core/Component.h"

namespace engine {

template <typename C> class ComponentFields;

// Settings for a whole sub-tree: its alpha multiplies into every graphic below (and into nested groups),
// interactable false makes every selectable below non-interactable, blocksRaycasts false lets pointer
// raycasts pass through every graphic below. ignoreParentGroups starts the sub-tree afresh.
class CanvasGroup : public Component {
public:
    CanvasGroup() { SetWantsFrameHooks(false); }
    std::string_view TypeName() const override { return "CanvasGroup"; }
    // Template fields (see ComponentRegistry).
    static void DescribeFields(ComponentFields<CanvasGroup>& fields);

    float Alpha() const { return m_Alpha; }
    void SetAlpha(float alpha) { m_Alpha = alpha < 0 ? 0 : (alpha > 1 ? 1 : alpha); }
    bool Interactable() const { return m_Interactable; }
    void SetInteractable(bool interactable) { Change(m_Interactable, interactable); }
    bool BlocksRaycasts() const { return m_BlocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { Change(m_BlocksRaycasts, blocks); }
    bool IgnoreParentGroups() const { return m_IgnoreParentGroups; }
    void SetIgnoreParentGroups(bool ignore) { Change(m_IgnoreParentGroups, ignore); }

    // Counts the changes of any group's interactable, blocksRaycasts or ignoreParentGroups and of groups
    // coming and going (enabled, disabled); with Component::ListenerChanges (components attached, parents
    // changed) a cached Combined(...).interactable stays right until one of the two moves.
    static std::uint64_t InteractionChanges() { return s_InteractionChanges; }

    // What the groups from this object up to the canvas say together.
    struct Effect {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Effect Combined(const GameObject& object);

protected:
    void OnEnable() override { ++s_InteractionChanges; }
    void OnDisable() override { ++s_InteractionChanges; }

private:
    void Change(bool& setting, bool value) {
        if (setting != value) {
            setting = value;
            ++s_InteractionChanges;
        }
    }

    static inline std::uint64_t s_InteractionChanges = 0;
    float m_Alpha = 1.0f;
    bool m_Interactable = true;
    bool m_BlocksRaycasts = true;
    bool m_IgnoreParentGroups = false;
};

} // namespace engine
