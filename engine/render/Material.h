#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

enum class BlendMode { Opaque, Transparent, Additive };

// How a surface looks: a colour times an optional texture, lit by the lights and ambient light unless
// unlit, plus an emissive colour that glows regardless of light.
//
// Material JSON (a resource "*.mat.json" or any "json" asked for as a Material):
//   { "color": "#RRGGBB" | "#RRGGBBAA" | [r, g, b, a?] (0..1),
//     "texture": "Textures/Wood"   (a resource path, resolved through SetTextureResolver),
//     "emissive": "#RRGGBB" | [r, g, b],
//     "blend": "opaque" | "transparent" | "additive",
//     "lit": true, "receiveShadows": true, "tiling": [x, y] }
// Every member is optional; unknown members are an error naming them.
class Material : public Asset {
public:
    Color color{};
    std::shared_ptr<Texture> texture;
    // Resource path of the texture, as written in the material's JSON (resolved by whoever loads it).
    std::string texturePath;
    Color emissive = Color::Black();
    BlendMode blend = BlendMode::Opaque;
    bool lit = true;
    bool receiveShadows = true;
    Vector2 tiling{1, 1};

    bool IsTransparent() const { return blend != BlendMode::Opaque || color.a < 1.0f; }

    // Parses a material's JSON text; nullptr (after logging the error with the name) on bad input.
    static std::shared_ptr<Material> FromJson(const std::string& text, const std::string& name);
    // How FromJson turns a "texture" path into a texture (the resource layer sets it); without one the
    // path is only kept in texturePath.
    using TextureResolver = std::function<std::shared_ptr<Texture>(const std::string& path)>;
    static void SetTextureResolver(TextureResolver resolver);
    static bool HasTextureResolver();
};

} // namespace engine
