#pragma once
#include <memory>
#include <string_view>
#include <typeindex>

#include "engine/assets/Asset.h"
#include "engine/assets/ResourceRequest.h"

namespace upright {

// The packaged-resource loads the resource queue stands on: the engine's Resources in the game, a
// scripted loader in tests that decide when each load completes.
class IResourceLoader {
public:
    virtual ~IResourceLoader() = default;
    // Loads whatever asset the path holds, at once; nullptr when it holds none.
    virtual std::shared_ptr<engine::Asset> Load(std::string_view path) = 0;
    // Loads the path as the given asset type, at once; nullptr when there is none.
    virtual std::shared_ptr<engine::Asset> Load(std::type_index type, std::string_view path) = 0;
    // Starts loading whatever the path holds; the request is polled until done (with no asset when the
    // path holds none).
    virtual std::shared_ptr<engine::ResourceRequestState> LoadAsync(std::string_view path) = 0;
};

} // namespace upright
