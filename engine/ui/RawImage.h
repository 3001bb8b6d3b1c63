#pragma once
#include <memory>

#include "engine/ui/Graphic.h"

namespace engine {

template <typename C> class ComponentFields;

// Draws a texture (a GIF frame, a downloaded picture) in the node's rect, showing the uv rectangle.
class RawImage : public Graphic {
public:
    std::string_view TypeName() const override { return "RawImage"; }
    // Template fields (see ComponentRegistry).
    static void DescribeFields(ComponentFields<RawImage>& fields);
    // The same fields for a class derived from this one (definition in UIFields.h).
    template <typename C> static void DescribeRawImageFields(ComponentFields<C>& fields);

    const std::shared_ptr<Texture>& GetTexture() const { return m_Texture; }
    void SetTexture(std::shared_ptr<Texture> texture);
    const Rect& UvRect() const { return m_UvRect; }
    void SetUvRect(const Rect& uv);

    std::shared_ptr<Texture> MainTexture() const override { return m_Texture ? m_Texture : Texture::White(); }
    // Sizes the rect to the texture's pixels within the uv rectangle.
    void SetNativeSize() override;

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    std::shared_ptr<Texture> m_Texture;
    Rect m_UvRect{0, 0, 1, 1};
};

} // namespace engine
