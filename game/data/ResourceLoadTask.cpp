/*
 * Carries one path from request to delivery. LoadTask is called repeatedly: it starts the load
 * once, returns while that is pending, then caches an entry and passes it to NortifyLoaded. That
 * drains a callback queue shared with clones, so whichever task finishes first serves callbacks
 * added through either.
 */
#include "game/data/ResourceLoadTask.h"

#include "engine/core/Guarded.h"
#include "engine/core/Log.h"
#include "game/data/ResourcesManager.h"

namespace upright {

ResourceLoadTask::ResourceLoadTask(std::string path, TaskPriority priority)
    : path(std::move(path)), priority(priority), callbacks(std::make_shared<std::deque<ResCallback>>()) {}

void ResourceLoadTask::AddCallback(const ResLoadCallback& callback,
                                   std::shared_ptr<ResLoadParam> customParam) {
    if (callback) {
        callbacks->push_back(ResCallback{callback, std::move(customParam)});
    }
}

std::shared_ptr<ResourceLoadTask> ResourceLoadTask::Clone() const {
    auto clone = std::make_shared<ResourceLoadTask>(path, priority);
    // Only the queue is shared: state and resourceRequest start fresh, so the clone issues its own
    // load.
    clone->callbacks = callbacks;
    return clone;
}

void ResourceLoadTask::LoadTask(ResourcesManager& manager) {
    if (!resourceRequest) {
        resourceRequest = manager.Loader().LoadAsync(path);
    }
    if (!resourceRequest->done.load(std::memory_order_acquire)) {
        return;
    }
    std::shared_ptr<engine::Asset> asset = resourceRequest->asset;
    state = LoadTaskState::Done;
    if (!asset) {
        engine::Log::Error("load asset error: " + path);
        state = LoadTaskState::Error;
    }
    // A failed load gets an entry too, with a null asset, and its callbacks still run.
    auto item = std::make_shared<ResourceItem>(path, std::move(asset));
    // Cache throws if the path was cached meanwhile; the callbacks then still receive this item,
    // not the cached one.
    engine::Guarded(engine::LogLevel::Error, "cache asset error", [&] { manager.Cache(path, item); });
    NortifyLoaded(item);
}

void ResourceLoadTask::NortifyLoaded(const std::shared_ptr<ResourceItem>& resourceItem) {
    while (!callbacks->empty()) {
        // Counted before the skip below: two queued callbacks, one with a destroyed target, add 2.
        resourceItem->RefreshRequest();
        const ResCallback next = callbacks->front();
        callbacks->pop_front();
        // A callback whose object has been destroyed meanwhile has nobody left to tell.
        if (!next.callback || next.callback.IsTargetDestroyed()) {
            continue;
        }
        // Whatever a callback throws stops the ones after it, and never the dispatcher that called it.
        if (!engine::Guarded(engine::LogLevel::Error, "nortify load asset error",
                             [&] { next.callback(resourceItem, next.customParam); })) {
            callbacks->clear();
            return;
        }
    }
}

} // namespace upright
