#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/assets/Asset.h"

namespace upright {

// One entry of the resource cache, shared by the cache and everyone who received it. Counts how often
// and when it was last handed out, which decides what the cache evicts.
class ResourceItem {
public:
    ResourceItem(std::string path, std::shared_ptr<engine::Asset> resource)
        : m_Path(std::move(path)), mResource(std::move(resource)) {}

    std::int32_t RequestNum() const { return m_requestNum; }
    // Game seconds since start when it was last handed out.
    float LatestRequest() const { return m_latestRequest; }
    const std::string& Path() const { return m_Path; }
    // The loaded asset, or nullptr when the path held nothing.
    const std::shared_ptr<engine::Asset>& Resource() const { return mResource; }
    // The asset as T, or nullptr when there is none or it is of another type.
    template <typename T> std::shared_ptr<T> ResourceAs() const {
        return std::dynamic_pointer_cast<T>(mResource);
    }

    // Counts one more hand-out, now.
    void RefreshRequest();

private:
    std::int32_t m_requestNum = 0;
    float m_latestRequest = 0;
    std::string m_Path;
    std::shared_ptr<engine::Asset> mResource;
};

} // namespace upright
