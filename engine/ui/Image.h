#pragma once
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

template <typename C> class ComponentFields;

// Draws a sprite (or a plain colour without one) in the node's rect: stretched (Simple), nine-sliced by
// the sprite's border (Sliced), or partly shown by a fill amount (Filled: horizontal, vertical, or a
// radial sweep around the centre).
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Horizontal fills start Left (0) or Right (1); vertical Bottom (0) or Top (1); radial sweeps start at
    // Bottom (0), Right (1), Top (2) or Left (3).
    enum FillOrigin { ORIGIN_LEFT_OR_BOTTOM = 0, ORIGIN_RIGHT_OR_TOP = 1 };

    std::string_view TypeName() const override { return "Image"; }
    // Template fields (see ComponentRegistry).
    static void DescribeFields(ComponentFields<Image>& fields);
    // The same fields for a class derived from this one (definition in UIFields.h).
    template <typename C> static void DescribeImageFields(ComponentFields<C>& fields);

    const std::shared_ptr<Sprite>& GetSprite() const { return m_Sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite);
    Type GetType() const { return m_Type; }
    void SetType(Type type);
    float FillAmount() const { return m_FillAmount; }
    // Clamped to [0, 1].
    void SetFillAmount(float amount);
    FillMethod GetFillMethod() const { return m_FillMethod; }
    void SetFillMethod(FillMethod method);
    int FillOrigin() const { return m_FillOrigin; }
    void SetFillOrigin(int origin);
    bool FillClockwise() const { return m_FillClockwise; }
    void SetFillClockwise(bool clockwise);
    bool FillCenter() const { return m_FillCenter; }
    void SetFillCenter(bool fill);
    // Keeps the sprite's proportions inside the rect (Simple and Filled).
    bool PreserveAspect() const { return m_PreserveAspect; }
    void SetPreserveAspect(bool preserve);

    std::shared_ptr<Texture> MainTexture() const override;
    // Sizes the rect to the sprite's pixels.
    void SetNativeSize() override;

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    Rect DrawingRect() const;
    void AddSliced(VertexHelper& vh, const Rect& rect, const Rect& uv, const Color& color) const;
    void AddFilled(VertexHelper& vh, const Rect& rect, const Rect& uv, const Color& color) const;

    std::shared_ptr<Sprite> m_Sprite;
    Type m_Type = Type::Simple;
    FillMethod m_FillMethod = FillMethod::Radial360;
    float m_FillAmount = 1.0f;
    int m_FillOrigin = 0;
    bool m_FillClockwise = true;
    bool m_FillCenter = true;
    bool m_PreserveAspect = false;
};

} // namespace engine
