#pragma once
#include <deque>
#include <memory>
#include <string>

#include "engine/assets/ResourceRequest.h"
#include "game/data/LoadTaskState.h"
#include "game/data/ResCallback.h"
#include "game/data/TaskPriority.h"

namespace upright {

class ResourcesManager;

// One asynchronous load of a path, with every callback waiting for it in request order. A priority
// upgrade replaces a task by a clone that shares the same callback queue.
class ResourceLoadTask {
public:
    ResourceLoadTask(std::string path, TaskPriority priority);

    const std::string& Path() const { return path; }
    // Appends a callback; a request without one adds nothing.
    void AddCallback(const ResLoadCallback& callback, std::shared_ptr<ResLoadParam> customParam);
    // A fresh task of the same path sharing this one's callback queue.
    std::shared_ptr<ResourceLoadTask> Clone() const;

    // One dispatcher visit: starts the platform load on the first, and once it is done caches the
    // entry, notifies the callbacks and ends as Done (asset found) or Error (nothing there).
    void LoadTask(ResourcesManager& manager);
    // Hands the entry to the waiting callbacks in order; one that throws is logged and the rest dropped.
    void NortifyLoaded(const std::shared_ptr<ResourceItem>& resourceItem);

    std::string path;
    LoadTaskState state = LoadTaskState::Invalid;
    TaskPriority priority = TaskPriority::Normal;
    std::shared_ptr<std::deque<ResCallback>> callbacks;
    std::shared_ptr<engine::ResourceRequestState> resourceRequest;
};

} // namespace upright
