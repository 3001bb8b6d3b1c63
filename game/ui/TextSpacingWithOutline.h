#pragma once
#include "engine/ui/Outline.h"

namespace engine {
template <typename C> class ComponentFields;
}

namespace upright {

// Letter spacing, then the toolkit's outline over the spaced glyphs: within each line the
// first character stays and each later one moves _textSpacing further right.
class TextSpacingWithOutline : public engine::Outline {
public:
    std::string_view TypeName() const override { return "TextSpacingWithOutline"; }
    static void DescribeFields(engine::ComponentFields<TextSpacingWithOutline>& fields);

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
