#pragma once
#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Rect.h"
#include "engine/render/Texture.h"

namespace engine {

// A region of a texture (one image of an atlas) with its nine-slice border and pivot.
struct Sprite {
    std::shared_ptr<Texture> texture;
    // The region in texture pixels, from the texture's bottom-left.
    Rect rect;
    // Nine-slice border in pixels of the region: x left, y bottom, z right, w top.
    Vector4 border{0, 0, 0, 0};
    // Pivot within the region, normalised: (0.5, 0.5) is the centre.
    Vector2 pivot{0.5f, 0.5f};
    // Texture pixels per world unit, when drawn in the 3D world.
    float pixelsPerUnit = 100.0f;

    // A sprite covering a whole texture.
    static Sprite FromTexture(std::shared_ptr<Texture> texture) {
        Sprite sprite;
        if (texture) {
            sprite.rect =
                Rect(0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height()));
        }
        sprite.texture = std::move(texture);
        return sprite;
    }
    bool HasBorder() const { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }
    // The region as texture coordinates (0..1).
    Rect UvRect() const {
        if (!texture) {
            return Rect(0, 0, 1, 1);
        }
        const float w = static_cast<float>(texture->Width());
        const float h = static_cast<float>(texture->Height());
        return Rect(rect.x / w, rect.y / h, rect.width / w, rect.height / h);
    }
};

} // namespace engine
