#pragma once
#include <vector>

#include "engine/render/UIVertex.h"
#include "engine/ui/BaseMeshEffect.h"

namespace engine {

template <typename C> class ComponentFields;

// Draws a copy of the graphic's mesh behind it, offset by effectDistance and tinted with effectColor.
class Shadow : public BaseMeshEffect {
public:
    std::string_view TypeName() const override { return "Shadow"; }
    // Template fields (see ComponentRegistry).
    static void DescribeFields(ComponentFields<Shadow>& fields);
    // The same fields for a class derived from this one (definition in UIFields.h).
    template <typename C> static void DescribeShadowFields(ComponentFields<C>& fields);

    Color EffectColor() const { return m_EffectColor; }
    void SetEffectColor(Color color);
    Vector2 EffectDistance() const { return m_EffectDistance; }
    void SetEffectDistance(Vector2 distance);
    // The effect colour's alpha is multiplied by the graphic's vertex alpha.
    bool UseGraphicAlpha() const { return m_UseGraphicAlpha; }
    void SetUseGraphicAlpha(bool use);

    void ModifyMesh(VertexHelper& vh) override;

protected:
    // Appends a shifted, tinted copy of stream[start, end) and moves the originals after it, so the
    // copy draws first.
    void ApplyShadow(std::vector<UIVertex>& stream, Color color, std::size_t start, std::size_t end, float x,
                     float y) const;

private:
    Color m_EffectColor{0, 0, 0, 0.5f};
    Vector2 m_EffectDistance{1, -1};
    bool m_UseGraphicAlpha = true;
};

} // namespace engine
