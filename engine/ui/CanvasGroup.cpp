/*
 * Folds the active groups from an object upwards into one effect, ending at the root canvas, at a
 * group that ignores its parents, or at the top of the hierarchy.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

UPRIGHT_COMPONENT(CanvasGroup);

CanvasGroup::Effect CanvasGroup::Combined(const GameObject& object) {
    Effect effect;
    for (const GameObject* node = &object; node != nullptr; node = node->ParentObject()) {
        bool stop = false;
        for (CanvasGroup* group : node->GetComponents<CanvasGroup>()) {
            if (!group->IsActiveAndEnabled()) {
                continue;
            }
            effect.alpha *= group->Alpha();
            effect.interactable = effect.interactable && group->Interactable();
            effect.blocksRaycasts = effect.blocksRaycasts && group->BlocksRaycasts();
            stop = stop || group->IgnoreParentGroups();
        }
        // Tested after the node's groups are folded in, so a group that ignores its parents still
        // counts itself.
        if (stop || (node->GetComponent<Canvas>() && node->GetComponent<Canvas>()->IsRootCanvas())) {
            break;
        }
    }
    return effect;
}

} // namespace engine
