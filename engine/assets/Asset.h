#pragma once
#include <string>

namespace engine {

// Base of everything loaded from the packaged resources (templates, texts, textures, clips, materials).
// Assets are shared: the resource cache and its callers hold std::shared_ptr<Asset>.
class Asset {
public:
    virtual ~Asset() = default;
    // The resource path it was loaded from, without extension ("Prefab/Room/Room_Empty").
    const std::string& Path() const { return m_Path; }
    void SetPath(std::string path) { m_Path = std::move(path); }

private:
    std::string m_Path;
};

} // namespace engine
