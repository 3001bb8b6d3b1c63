#include "game/core/SceneUtils.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace upright {

std::vector<SceneUtils::UpdateAction>& SceneUtils::UpdateQueue() {
    static std::vector<UpdateAction> queue;
    return queue;
}

namespace {
bool IsDead(const SceneUtils::UpdateAction& action) {
    return !action || !action.HasTarget() || action.IsTargetDestroyed();
}
} // namespace

void SceneUtils::RegisterUpdate(const UpdateAction& action) {
    // A callback whose object died compares equal to one built later at the same address.
    std::erase_if(UpdateQueue(), [](const UpdateAction& queued) { return queued.IsTargetDestroyed(); });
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
    std::erase_if(queue, [](const UpdateAction& queued) { return queued.IsTargetDestroyed(); });
    const auto it = std::find(queue.begin(), queue.end(), action);
    if (it != queue.end()) {
        queue.erase(it);
    }
}

void SceneUtils::Update() {
    auto& queue = UpdateQueue();
    const float elapsed = engine::Time::UnscaledDeltaTime();
    std::erase_if(queue, IsDead);
    // Over a copy, last first: callbacks may remove themselves or others, and one removed (or whose
    // object was destroyed) before its turn is not called.
    const std::vector<UpdateAction> walk = queue;
    for (auto it = walk.rbegin(); it != walk.rend(); ++it) {
        if (!IsDead(*it) && std::find(queue.begin(), queue.end(), *it) != queue.end()) {
            (*it)(elapsed);
        }
    }
}

} // namespace upright
