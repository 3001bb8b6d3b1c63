/*
 * Builds the mesh that shows a sprite, or a plain coloured rect without one. Setters store their
 * value and mark the vertices dirty. OnPopulateMesh then does the work: DrawingRect gives the
 * area, the sprite gives the UV range, and the type picks one quad, up to nine quads or a partial
 * fill. The sprite is either set directly or looked up by name in an atlas, and the last route
 * used wins.
 */
#include "engine/ui/Image.h"

#include <cmath>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"

namespace engine {

UPRIGHT_COMPONENT(Image);

// Dropping the atlas makes the direct sprite stick: a later SetSpriteName then only stores the
// name, until SetAtlas supplies an atlas again.
void Image::SetSprite(std::shared_ptr<Sprite> sprite, std::string name) {
    m_Sprite = std::move(sprite);
    m_SpriteName = std::move(name);
    m_Atlas = nullptr;
    SetVerticesDirty();
}

void Image::SetAtlas(std::shared_ptr<SpriteAtlas> atlas) {
    m_Atlas = std::move(atlas);
    ResolveFromAtlas();
}

void Image::SetSpriteName(std::string name) {
    m_SpriteName = std::move(name);
    ResolveFromAtlas();
}

// Both setters call this, so atlas and name may arrive in either order. Until both are present the
// previous sprite stays.
void Image::ResolveFromAtlas() {
    if (m_Atlas && !m_SpriteName.empty()) {
        m_Sprite = m_Atlas->GetSprite(m_SpriteName);
        SetVerticesDirty();
    }
}
void Image::SetType(Type type) {
    m_Type = type;
    SetVerticesDirty();
}
void Image::SetFillAmount(float amount) {
    const float clamped = std::clamp(amount, 0.0f, 1.0f);
    // Compared after clamping, so setting 1.2 on a full image costs no mesh rebuild.
    if (clamped != m_FillAmount) {
        m_FillAmount = clamped;
        SetVerticesDirty();
    }
}
void Image::SetFillMethod(FillMethod method) {
    m_FillMethod = method;
    SetVerticesDirty();
}
void Image::SetFillOrigin(int origin) {
    m_FillOrigin = origin;
    SetVerticesDirty();
}
void Image::SetFillClockwise(bool clockwise) {
    m_FillClockwise = clockwise;
    SetVerticesDirty();
}
void Image::SetFillCenter(bool fill) {
    m_FillCenter = fill;
    SetVerticesDirty();
}
void Image::SetPreserveAspect(bool preserve) {
    m_PreserveAspect = preserve;
    SetVerticesDirty();
}

// The white texture lets the vertex colour show unchanged when there is no sprite.
std::shared_ptr<Texture> Image::MainTexture() const {
    return m_Sprite && m_Sprite->texture ? m_Sprite->texture : Texture::White();
}

void Image::SetNativeSize() {
    if (!m_Sprite) {
        return;
    }
    // Canvases count 100 sprite pixels per unit as one unit per pixel.
    const float scale = m_Sprite->pixelsPerUnit > 0 ? 100.0f / m_Sprite->pixelsPerUnit : 1.0f;
    RectTransform& rect = GetRectTransform();
    // The anchors are brought to one point first, so that the size delta alone sets the size. A
    // 100x50 sprite at 200 pixels per unit becomes 50x25.
    rect.SetAnchorMax(rect.AnchorMin());
    rect.SetSizeDelta(m_Sprite->rect.Size() * scale);
}

Rect Image::DrawingRect() const {
    Rect rect = GetRectTransform().GetRect();
    if (!m_PreserveAspect || !m_Sprite || m_Sprite->rect.width <= 0 || m_Sprite->rect.height <= 0 ||
        m_Type == Type::Sliced) {
        return rect;
    }
    // The sprite is fitted inside the rect and centred. A square sprite in a 200x100 rect has
    // ratio 1 against 2, so the width becomes 100 and x moves right by 50.
    const float spriteRatio = m_Sprite->rect.width / m_Sprite->rect.height;
    const float rectRatio = rect.height > 0 ? rect.width / rect.height : spriteRatio;
    if (spriteRatio > rectRatio) {
        const float height = rect.width / spriteRatio;
        rect.y += (rect.height - height) * 0.5f;
        rect.height = height;
    } else {
        const float width = rect.height * spriteRatio;
        rect.x += (rect.width - width) * 0.5f;
        rect.width = width;
    }
    return rect;
}

void Image::OnPopulateMesh(VertexHelper& vh) {
    const Rect rect = DrawingRect();
    const Rect uv = m_Sprite ? m_Sprite->UvRect() : Rect(0, 0, 1, 1);
    switch (m_Type) {
    case Type::Sliced:
        if (m_Sprite && m_Sprite->HasBorder()) {
            AddSliced(vh, rect, uv, m_Color);
            return;
        }
        // Without a border there is nothing to slice, so the sprite is stretched as one quad.
        break;
    case Type::Filled:
        AddFilled(vh, rect, uv, m_Color);
        return;
    case Type::Simple:
        break;
    }
    AddQuad(vh, rect, uv, m_Color);
}

// The caller has checked that m_Sprite is set. Positions use the scaled and possibly shrunk
// border, while UVs use the sprite's own border, so a squeezed corner still shows its whole
// artwork.
void Image::AddSliced(VertexHelper& vh, const Rect& rect, const Rect& uv, const Color& color) const {
    const Sprite& sprite = *m_Sprite;
    const float scale = sprite.pixelsPerUnit > 0 ? 100.0f / sprite.pixelsPerUnit : 1.0f;
    Vector4 border = sprite.border * scale; // left, bottom, right, top
    // Borders wider than the rect shrink in proportion so the corners meet.
    const float horizontal = border.x + border.z;
    // Borders of 30 and 10 in a rect 20 wide become 15 and 5. The sum is taken beforehand because
    // border.x changes before border.z is scaled.
    if (horizontal > rect.width && horizontal > 0) {
        border.x *= rect.width / horizontal;
        border.z *= rect.width / horizontal;
    }
    const float vertical = border.y + border.w;
    if (vertical > rect.height && vertical > 0) {
        border.y *= rect.height / vertical;
        border.w *= rect.height / vertical;
    }
    const Vector2 uvPerPixel(sprite.rect.width > 0 ? uv.width / sprite.rect.width : 0,
                             sprite.rect.height > 0 ? uv.height / sprite.rect.height : 0);
    const float xs[4] = {rect.x, rect.x + border.x, rect.XMax() - border.z, rect.XMax()};
    const float ys[4] = {rect.y, rect.y + border.y, rect.YMax() - border.w, rect.YMax()};
    const float us[4] = {uv.x, uv.x + sprite.border.x * uvPerPixel.x,
                         uv.XMax() - sprite.border.z * uvPerPixel.x, uv.XMax()};
    const float vs[4] = {uv.y, uv.y + sprite.border.y * uvPerPixel.y,
                         uv.YMax() - sprite.border.w * uvPerPixel.y, uv.YMax()};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (row == 1 && column == 1 && !m_FillCenter) {
                continue;
            }
            const Rect cell = Rect::MinMax({xs[column], ys[row]}, {xs[column + 1], ys[row + 1]});
            // A missing border gives empty cells. With only left and right borders, the top and
            // bottom rows vanish and three quads remain.
            if (cell.width <= 0 || cell.height <= 0) {
                continue;
            }
            AddQuad(vh, cell, Rect::MinMax({us[column], vs[row]}, {us[column + 1], vs[row + 1]}), color);
        }
    }
}

void Image::AddFilled(VertexHelper& vh, const Rect& rect, const Rect& uv, const Color& color) const {
    if (m_FillAmount <= 0.0f) {
        return;
    }
    if (m_FillMethod == FillMethod::Horizontal || m_FillMethod == FillMethod::Vertical) {
        Rect part = rect;
        Rect partUv = uv;
        const bool fromEnd = m_FillOrigin == ORIGIN_RIGHT_OR_TOP;
        if (m_FillMethod == FillMethod::Horizontal) {
            // Rect and UVs are cut by the same fraction, so the sprite is revealed rather than
            // squeezed. A quarter fill from the right of a rect 200 wide at x 0 is 50 wide and
            // starts at 150.
            part.width = rect.width * m_FillAmount;
            partUv.width = uv.width * m_FillAmount;
            if (fromEnd) {
                part.x = rect.XMax() - part.width;
                partUv.x = uv.XMax() - partUv.width;
            }
        } else {
            part.height = rect.height * m_FillAmount;
            partUv.height = uv.height * m_FillAmount;
            if (fromEnd) {
                part.y = rect.YMax() - part.height;
                partUv.y = uv.YMax() - partUv.height;
            }
        }
        AddQuad(vh, part, partUv, color);
        return;
    }
    // Radial: a fan from the centre sweeping from the origin side, broken at the rect's corners so the
    // outline follows the rectangle exactly.
    const Vector2 center = rect.Center();
    const Vector2 half = rect.Size() * 0.5f;
    // Follows a ray from the centre to the nearer of the vertical and horizontal sides. The huge
    // fallback rules out a side the ray runs parallel to, and avoids dividing by almost zero.
    auto edgePoint = [&](float angle) {
        const Vector2 d(std::cos(angle), std::sin(angle));
        const float tx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e30f;
        const float ty = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e30f;
        return center + d * std::min(tx, ty);
    };
    auto vertexAt = [&](Vector2 p) {
        const Vector2 t((p.x - rect.x) / std::max(rect.width, 1e-6f),
                        (p.y - rect.y) / std::max(rect.height, 1e-6f));
        return UIVertex{p, {uv.x + t.x * uv.width, uv.y + t.y * uv.height}, color};
    };
    constexpr float PI = 3.14159265358979f;
    const float origins[4] = {-PI / 2, 0.0f, PI / 2, PI}; // bottom, right, top, left
    const float start = origins[std::clamp(m_FillOrigin, 0, 3)];
    // Angles grow counterclockwise, so a clockwise sweep is negative. A quarter from the bottom
    // runs from -90 to -180 degrees, ending at the left.
    const float sweep = 2 * PI * m_FillAmount * (m_FillClockwise ? -1.0f : 1.0f);
    const float cornerAngles[4] = {std::atan2(half.y, half.x), std::atan2(half.y, -half.x),
                                   std::atan2(-half.y, -half.x), std::atan2(-half.y, half.x)};
    std::vector<float> angles{start};
    // Corner directions strictly inside the sweep, in sweep order.
    std::vector<float> inside;
    for (float corner : cornerAngles) {
        float offset = corner - start;
        // Turns the offset to the sweep's direction by whole turns. For that quarter on a square,
        // the corner at -135 has offset -45 and is kept, while the one at 45 goes from 135 to -225
        // and is dropped.
        while (offset * sweep <= 0 && std::abs(offset) < 4 * PI) {
            offset += sweep > 0 ? 2 * PI : -2 * PI;
        }
        if (std::abs(offset) < std::abs(sweep)) {
            inside.push_back(start + offset);
        }
    }
    // The corners were tested in a fixed order, but the fan needs them in sweep order or its
    // triangles would overlap.
    std::sort(inside.begin(), inside.end(), [&](float a, float b) { return sweep > 0 ? a < b : a > b; });
    angles.insert(angles.end(), inside.begin(), inside.end());
    angles.push_back(start + sweep);
    std::vector<UIVertex> stream;
    // Neighbouring angles form one triangle with the centre. A full square has five: start, four
    // corners and end make six angles.
    for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
        stream.push_back(vertexAt(center));
        stream.push_back(vertexAt(edgePoint(angles[i])));
        stream.push_back(vertexAt(edgePoint(angles[i + 1])));
    }
    vh.AddUIVertexTriangleStream(stream);
}

} // namespace engine
