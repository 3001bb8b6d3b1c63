/*
 * Caches what one UI node holds, so walking the tree needs no type lookups while nothing changes.
 * Refresh compares the live component and child lists with the ids stored by the last scan and
 * redoes only the half that differs. Scan fills a fresh set of parts for one-off use.
 */
#include "engine/ui/UINodeParts.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Only the counts are reset, so array slots past them can hold old pointers and must not be read.
void UINodeParts::ScanComponents(const GameObject& object) {
    graphicCount = 0;
    groupCount = 0;
    mask = nullptr;
    m_ComponentIds.clear();
    for (const auto& component : object.Components()) {
        Component* c = component.get();
        // Every component's id is kept, even of kinds not used here, because Refresh compares the
        // whole list by size and position.
        m_ComponentIds.push_back(c->InstanceId());
        if (auto* graphic = ComponentCast<Graphic>(c)) {
            // Graphics past the limit are left out: of five, the first four in component order
            // stay.
            if (graphicCount < MAX_GRAPHICS) {
                graphics[graphicCount++] = graphic;
            }
        } else if (auto* group = ComponentCast<CanvasGroup>(c)) {
            if (groupCount < MAX_GROUPS) {
                groups[groupCount++] = group;
            }
        } else if (auto* found = ComponentCast<RectMask2D>(c)) {
            if (mask == nullptr) {
                mask = found;
            }
        }
    }
}

void UINodeParts::ScanChildren(const GameObject& object) {
    children.clear();
    for (Transform* child : object.GetTransform().Children()) {
        children.push_back(
            {child, child->InstanceId(), Ref<RectTransform>(child->GetComponent<RectTransform>())});
    }
}

// The component check reads ids from the live list and never follows the stored raw pointers,
// which may be stale by now.
void UINodeParts::Refresh(const GameObject& object) {
    const auto& components = object.Components();
    bool same = m_Scanned && components.size() == m_ComponentIds.size();
    for (std::size_t i = 0; same && i < components.size(); ++i) {
        same = components[i]->InstanceId() == m_ComponentIds[i];
    }
    if (!same) {
        ScanComponents(object);
    }
    const auto& kids = object.GetTransform().Children();
    bool sameChildren = m_Scanned && kids.size() == children.size();
    // An empty rect counts as a change, so a node with such a child rebuilds its child list on
    // every call.
    for (std::size_t i = 0; sameChildren && i < kids.size(); ++i) {
        // A child that had no rect transform may have one now.
        sameChildren =
            kids[i] == children[i].transform && kids[i]->InstanceId() == children[i].id && children[i].rect;
    }
    if (!sameChildren) {
        ScanChildren(object);
    }
    m_Scanned = true;
}

UINodeParts UINodeParts::Scan(const GameObject& object) {
    UINodeParts parts;
    parts.ScanComponents(object);
    parts.ScanChildren(object);
    return parts;
}

} // namespace engine
