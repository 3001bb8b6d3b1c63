#pragma once
#include "engine/ui/Shadow.h"

namespace engine {
template <typename C> class ComponentFields;
}

namespace upright {

// Letter spacing, then the toolkit's shadow over the spaced glyphs: within each line the
// first character stays and each later one moves _textSpacing further right.
class TextSpacingWithShadow : public engine::Shadow {
public:
    std::string_view TypeName() const override { return "TextSpacingWithShadow"; }
    static void DescribeFields(engine::ComponentFields<TextSpacingWithShadow>& fields);

    void ModifyMesh(engine::VertexHelper& vh) override;

    float TextSpacing() const { return _textSpacing; }
    void SetTextSpacing(float spacing) {
        _textSpacing = spacing;
        MarkDirty();
    }

private:
    float _textSpacing = 1;
};

} // namespace upright
