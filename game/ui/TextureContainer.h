#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Texture.h"
#include "game/ui/UIAssetContainer.h"

namespace engine {
template <typename C> class ComponentFields;
}

namespace upright {

// One image of a texture container: its asset path and the texture.
struct TextureItem {
    std::string path;
    std::shared_ptr<engine::Texture> texture;
    TextureItem(std::string _path, std::shared_ptr<engine::Texture> _texture)
        : path(std::move(_path)), texture(std::move(_texture)) {}
};

// Maps image asset paths to textures (for raw images). Authored as "paths" and "textures" lists.
class TextureContainer : public UIAssetContainer {
public:
    std::string_view TypeName() const override { return "TextureContainer"; }
    static void DescribeFields(engine::ComponentFields<TextureContainer>& fields);

    // The texture listed under path (exact), or nullptr.
    std::shared_ptr<engine::Texture> GetTexture(const std::string& path);
    // Appends an item; obj becomes its texture when it is one.
    void AddItem(const std::string& path, std::shared_ptr<engine::Asset> obj) override;

private:
    void BuildAuthoredItems();

    std::vector<TextureItem> m_Textures;
    std::unordered_map<std::string, std::shared_ptr<engine::Texture>> m_cacheDic;
    std::vector<std::string> m_AuthoredPaths;
    std::vector<std::shared_ptr<engine::Texture>> m_AuthoredTextures;
    bool m_Built = false;
};

} // namespace upright
