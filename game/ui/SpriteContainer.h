#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "game/ui/UIAssetContainer.h"

namespace engine {
template <typename C> class ComponentFields;
}

namespace upright {

// One image of a sprite container: its asset path and the sprite.
struct SpriteItem {
    std::string path;
    std::shared_ptr<engine::Sprite> sprite;
    SpriteItem(std::string _path, std::shared_ptr<engine::Sprite> _sprite)
        : path(std::move(_path)), sprite(std::move(_sprite)) {}
};

// Maps image asset paths to sprites. Authored in templates as two parallel lists, "paths" and
// "textures" (resource paths of the images); each texture becomes a whole-texture sprite.
class SpriteContainer : public UIAssetContainer {
public:
    std::string_view TypeName() const override { return "SpriteContainer"; }
    static void DescribeFields(engine::ComponentFields<SpriteContainer>& fields);

    // The sprite listed under path (exact), or nullptr.
    std::shared_ptr<engine::Sprite> GetSprite(const std::string& path);
    // Appends an item; obj becomes its sprite when it is a texture.
    void AddItem(const std::string& path, std::shared_ptr<engine::Asset> obj) override;
    void AddItem(const std::string& path, std::shared_ptr<engine::Sprite> sprite);

    const std::vector<SpriteItem>& Sprites();

private:
    void BuildAuthoredItems();

    std::vector<SpriteItem> m_Sprites;
    std::unordered_map<std::string, std::shared_ptr<engine::Sprite>> m_cacheDic;
    std::vector<std::string> m_Paths;
    std::vector<std::shared_ptr<engine::Texture>> m_Textures;
    bool m_Built = false;
};

} // namespace upright
