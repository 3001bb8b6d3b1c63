#pragma once
#include <vector>

#include "engine/assets/ComponentFields.h"
#include "engine/render/UIVertex.h"
#include "engine/ui/BaseMeshEffect.h"

namespace upright {

// Colours each glyph of a text with a vertical gradient: bottomColor at its lowest vertex, topColor at
// its highest.
class GradientText : public engine::BaseMeshEffect {
public:
    std::string_view TypeName() const override { return "GradientText"; }
    static void DescribeFields(engine::ComponentFields<GradientText>& fields) {
        fields.Field("topColor", &GradientText::topColor).Field("bottomColor", &GradientText::bottomColor);
    }

    void ModifyMesh(engine::VertexHelper& vh) override;
    // Six vertices (one character) at a time.
    void ModifyVertices(std::vector<engine::UIVertex>& vertexList) const;

    engine::Color topColor = engine::Color::White();
    engine::Color bottomColor = engine::Color::Black();
};

} // namespace upright
