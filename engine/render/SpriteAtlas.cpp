/*
 * Reads an atlas description into named sprites that share one texture. FromJson checks the
 * document from the outside in: its members, the texture, then each sprite. The texture has to be
 * loaded before the sprites, since its size bounds their rects and is needed to flip y. The first
 * failed check logs and returns nullptr, so a partly read atlas never reaches the caller.
 */
#include "engine/render/SpriteAtlas.h"

#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
// Wants exactly count numbers. A wrong element part way leaves the earlier ones already written,
// so out may be used only after a true result.
bool ReadNumbers(const nlohmann::json& value, std::size_t count, float* out) {
    if (!value.is_array() || value.size() != count) {
        return false;
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (!value[i].is_number()) {
            return false;
        }
        out[i] = value[i].get<float>();
    }
    return true;
}
} // namespace

SpriteAtlas::SpriteAtlas(std::shared_ptr<Texture> texture,
                         std::map<std::string, std::shared_ptr<Sprite>> sprites)
    : m_Texture(std::move(texture)), m_Sprites(std::move(sprites)) {}

std::shared_ptr<Sprite> SpriteAtlas::GetSprite(const std::string& name) const {
    const auto found = m_Sprites.find(name);
    return found == m_Sprites.end() ? nullptr : found->second;
}

// The names come sorted, because the map orders its keys, not in the order of the JSON text.
std::vector<std::string> SpriteAtlas::SpriteNames() const {
    std::vector<std::string> names;
    for (const auto& [name, sprite] : m_Sprites) {
        names.push_back(name);
    }
    return names;
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::FromJson(const std::string& text, const std::string& name,
                                                   const TextureResolver& resolver) {
    // The false argument turns parse exceptions off; a syntax error yields a discarded value,
    // which is tested below.
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    // Returns nullptr itself, so a failed check can log and leave FromJson in one statement.
    const auto fail = [&](const std::string& why) {
        Log::Error("SpriteAtlas " + name + ": " + why);
        return nullptr;
    };
    if (document.is_discarded() || !document.is_object()) {
        return fail("not a JSON object: " + text.substr(0, 200));
    }
    for (const auto& [key, value] : document.items()) {
        if (key != "texture" && key != "sprites") {
            return fail("unknown member \"" + key + "\"");
        }
    }
    if (!document.contains("texture") || !document["texture"].is_string()) {
        return fail("\"texture\" must name the atlas texture");
    }
    const std::string texturePath = document["texture"].get<std::string>();
    std::shared_ptr<Texture> texture =
        resolver ? resolver(texturePath) : Resources::Load<Texture>(texturePath);
    if (!texture) {
        return fail("texture not found: " + texturePath);
    }
    std::map<std::string, std::shared_ptr<Sprite>> sprites;
    // A missing "sprites" member reads as an empty object and gives a valid atlas without sprites.
    const nlohmann::json spriteList = document.value("sprites", nlohmann::json::object());
    if (!spriteList.is_object()) {
        return fail("\"sprites\" must be an object");
    }
    const float width = static_cast<float>(texture->Width());
    const float height = static_cast<float>(texture->Height());
    for (const auto& [spriteName, entry] : spriteList.items()) {
        const std::string where = "sprite \"" + spriteName + "\": ";
        if (!entry.is_object()) {
            return fail(where + "not an object");
        }
        auto sprite = std::make_shared<Sprite>();
        sprite->texture = texture;
        float rect[4] = {};
        if (!entry.contains("rect") || !ReadNumbers(entry["rect"], 4, rect)) {
            return fail(where + "\"rect\" must be [x, y, width, height]");
        }
        // Checked while y still counts from the top. A rect may touch the edge: in a texture 256
        // wide, x 192 with width 64 passes and width 65 fails. The flip then turns y 10 with
        // height 20 in a texture 100 high into y 70.
        if (rect[0] < 0 || rect[1] < 0 || rect[2] <= 0 || rect[3] <= 0 || rect[0] + rect[2] > width ||
            rect[1] + rect[3] > height) {
            return fail(where + "rect " + entry["rect"].dump() + " is outside the " +
                        std::to_string(texture->Width()) + "x" + std::to_string(texture->Height()) +
                        " texture");
        }
        // From the top-left as written to the bottom-left as textures count.
        sprite->rect = Rect(rect[0], height - rect[1] - rect[3], rect[2], rect[3]);
        // Walks the members that are present, so absent ones keep the defaults of Sprite. A known
        // key with a wrong type or count fails its condition and ends in the last branch, just
        // like an unknown key.
        for (const auto& [key, value] : entry.items()) {
            if (key == "rect") {
                continue;
            }
            float numbers[4] = {};
            if (key == "border" && ReadNumbers(value, 4, numbers)) {
                sprite->border = Vector4(numbers[0], numbers[1], numbers[2], numbers[3]);
            } else if (key == "pivot" && ReadNumbers(value, 2, numbers)) {
                sprite->pivot = Vector2(numbers[0], numbers[1]);
            } else if (key == "pixelsPerUnit" && value.is_number() && value.get<float>() > 0) {
                sprite->pixelsPerUnit = value.get<float>();
            } else {
                return fail(where + "bad or unknown member \"" + key + "\": " + value.dump());
            }
        }
        sprites.emplace(spriteName, std::move(sprite));
    }
    // The atlas and each sprite hold the texture, so a sprite can outlive its atlas.
    auto atlas = std::make_shared<SpriteAtlas>(texture, std::move(sprites));
    atlas->SetPath(name);
    return atlas;
}

} // namespace engine
