#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {

// One texture holding many named sprites (an image container of the UI).
//
// Atlas JSON (a resource "*.atlas.json" or "*.json" asked for as a SpriteAtlas):
//   { "texture": "UI/Common",                       (resource path of the texture, required)
//     "sprites": {
//       "btn_start": { "rect": [x, y, width, height],   (pixels, y counted from the image's TOP, as image
//                                                          editors show it; required)
//                      "border": [left, bottom, right, top],   (nine-slice, pixels; default none)
//                      "pivot": [0.5, 0.5],                    (default the centre)
//                      "pixelsPerUnit": 100 } } }
// Unknown members, rects outside the texture and a missing texture are errors naming the atlas and sprite.
class SpriteAtlas : public Asset {
public:
    SpriteAtlas(std::shared_ptr<Texture> texture, std::map<std::string, std::shared_ptr<Sprite>> sprites);

    // Parses an atlas; textures come through the resolver (Resources::Load<Texture> when null).
    // nullptr (after logging the error with the name) on bad input.
    using TextureResolver = std::function<std::shared_ptr<Texture>(const std::string& path)>;
    static std::shared_ptr<SpriteAtlas> FromJson(const std::string& text, const std::string& name,
                                                 const TextureResolver& resolver = nullptr);

    const std::shared_ptr<Texture>& GetTexture() const { return m_Texture; }
    // The sprite of that name; nullptr when the atlas has none.
    std::shared_ptr<Sprite> GetSprite(const std::string& name) const;
    std::vector<std::string> SpriteNames() const;
    std::size_t SpriteCount() const { return m_Sprites.size(); }

private:
    std::shared_ptr<Texture> m_Texture;
    std::map<std::string, std::shared_ptr<Sprite>> m_Sprites;
};

} // namespace engine
