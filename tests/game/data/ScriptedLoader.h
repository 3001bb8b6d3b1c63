#pragma once
// A loader whose asynchronous loads finish only when the test says so, to pin down the queue's order.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/TextAsset.h"
#include "game/data/IResourceLoader.h"

namespace upright::test {

class ScriptedLoader : public IResourceLoader {
public:
    // Paths that hold an asset; everything else holds nothing.
    void Put(const std::string& path) { m_Assets[path] = std::make_shared<engine::TextAsset>(path); }

    std::shared_ptr<engine::Asset> Load(std::string_view path) override {
        syncLoads.emplace_back(path);
        return Find(std::string(path));
    }
    std::shared_ptr<engine::Asset> Load(std::type_index, std::string_view path) override {
        return Load(path);
    }
    std::shared_ptr<engine::ResourceRequestState> LoadAsync(std::string_view path) override {
        auto request =
            std::make_shared<engine::ResourceRequestState>(typeid(engine::Asset), std::string(path));
        started.emplace_back(path);
        m_Pending.push_back(request);
        return request;
    }

    // Finishes every pending load of the path (with its asset, or none).
    void Complete(const std::string& path) {
        for (auto& request : m_Pending) {
            if (request->path == path && !request->done) {
                request->asset = Find(path);
                request->done = true;
            }
        }
    }
    void CompleteAll() {
        for (auto& request : m_Pending) {
            Complete(request->path);
        }
    }
    int InFlight() const {
        int count = 0;
        for (const auto& request : m_Pending) {
            count += request->done ? 0 : 1;
        }
        return count;
    }

    std::vector<std::string> started;   // asynchronous loads, in the order they began
    std::vector<std::string> syncLoads; // synchronous loads

private:
    std::shared_ptr<engine::Asset> Find(const std::string& path) const {
        const auto found = m_Assets.find(path);
        return found == m_Assets.end() ? nullptr : found->second;
    }
    std::map<std::string, std::shared_ptr<engine::Asset>> m_Assets;
    std::vector<std::shared_ptr<engine::ResourceRequestState>> m_Pending;
};

} // namespace upright::test
