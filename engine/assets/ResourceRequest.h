#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>

#include "engine/assets/Asset.h"

namespace engine {

// The shared state of one asynchronous load: written by the loading worker, read on the main thread.
// The worker runs load (which may set progress) and publishes its result.
struct ResourceRequestState {
    ResourceRequestState(std::type_index assetType, std::string resourcePath)
        : type(assetType), path(std::move(resourcePath)) {}
    std::type_index type;
    std::string path;
    std::atomic<float> progress{0};
    std::atomic<bool> done{false};
    // Set by the worker before done; read only once done reads true.
    std::shared_ptr<Asset> asset;
    std::function<std::shared_ptr<Asset>(ResourceRequestState&)> load;
};

// A handle to an asynchronous load, polled from the main thread (or awaited by a routine with
// WaitUntil{[&] { return request.IsDone(); }}). An empty handle reads done with no asset.
template <typename T> class ResourceRequest {
public:
    ResourceRequest() = default;
    explicit ResourceRequest(std::shared_ptr<ResourceRequestState> state) : m_State(std::move(state)) {}

    // True once loading finished, whether or not it found an asset.
    bool IsDone() const { return !m_State || m_State->done.load(std::memory_order_acquire); }
    // 0 while queued, 0.5 once the file was read, 1 when done.
    float Progress() const { return m_State ? m_State->progress.load(std::memory_order_acquire) : 1.0f; }
    // The loaded asset once done; nullptr before, or when the path held no asset of this type.
    std::shared_ptr<T> Asset() const {
        return IsDone() && m_State ? std::dynamic_pointer_cast<T>(m_State->asset) : nullptr;
    }
    const std::string& Path() const {
        static const std::string none;
        return m_State ? m_State->path : none;
    }

private:
    std::shared_ptr<ResourceRequestState> m_State;
};

} // namespace engine
