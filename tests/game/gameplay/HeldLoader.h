#pragma once
// The engine's loads, except that asynchronous loads of the held paths finish only when the test releases
// them, so a test decides the order in which rooms arrive.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/data/EngineResourceLoader.h"

namespace upright::test {

class HeldLoader : public IResourceLoader {
public:
    explicit HeldLoader(std::set<std::string> held) : m_Held(std::move(held)) {}

    std::shared_ptr<engine::Asset> Load(std::string_view path) override { return m_Engine.Load(path); }
    std::shared_ptr<engine::Asset> Load(std::type_index type, std::string_view path) override {
        return m_Engine.Load(type, path);
    }
    std::shared_ptr<engine::ResourceRequestState> LoadAsync(std::string_view path) override {
        if (!m_Held.count(std::string(path))) {
            return m_Engine.LoadAsync(path);
        }
        auto request =
            std::make_shared<engine::ResourceRequestState>(typeid(engine::Asset), std::string(path));
        m_Pending.push_back(request);
        return request;
    }

    // Finishes the held loads of the path with what the engine finds there.
    void Release(const std::string& path) {
        for (auto& request : m_Pending) {
            if (request->path == path && !request->done) {
                request->asset = m_Engine.Load(path);
                request->done = true;
            }
        }
    }

private:
    EngineResourceLoader m_Engine;
    std::set<std::string> m_Held;
    std::vector<std::shared_ptr<engine::ResourceRequestState>> m_Pending;
};

} // namespace upright::test
