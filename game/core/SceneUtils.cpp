#include "game/core/SceneUtils.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace upright {

std::vector<SceneUtils::UpdateAction>& SceneUtils::UpdateQueue() {
    static std::vector<UpdateAction> queue;
    return queue;
}

void SceneUtils::RegisterUpdate(const UpdateAction& action) {
    if (!HasRegisterUpdate(action)) {
        UpdateQueue().push_back(action);
    }
}

bool SceneUtils::HasRegisterUpdate(const UpdateAction& action) const {
    const auto& queue = UpdateQueue();
    return std::find(queue.begin(), queue.end(), action) != queue.end();
}

void SceneUtils::RemoveUpdate(const UpdateAction& action) {
    auto& queue = UpdateQueue();
    const auto it = std::find(queue.begin(), queue.end(), action);
    if (it != queue.end()) {
        queue.erase(it);
    }
}

void SceneUtils::Update() {
    auto& queue = UpdateQueue();
    const float elapsed = engine::Time::UnscaledDeltaTime();
    for (std::size_t i = queue.size(); i-- > 0;) {
        if (i >= queue.size()) {
            i = queue.size();
            continue;
        }
        const UpdateAction action = queue[i];
        if (!action || !action.HasTarget() || action.IsTargetDestroyed()) {
            queue.erase(queue.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        action(elapsed);
    }
}

} // namespace upright
