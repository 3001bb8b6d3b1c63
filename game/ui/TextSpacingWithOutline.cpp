/*
 * Letters are spaced first and the outline is built from the moved vertices, so both stay
 * together.
 */
#include "game/ui/TextSpacingWithOutline.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/UIFields.h"
#include "game/ui/TextSpacing.h"

namespace upright {

UPRIGHT_COMPONENT(TextSpacingWithOutline);

void TextSpacingWithOutline::DescribeFields(engine::ComponentFields<TextSpacingWithOutline>& fields) {
    engine::Shadow::DescribeShadowFields(fields);
    fields.Property("textSpacing", &TextSpacingWithOutline::SetTextSpacing,
                    &TextSpacingWithOutline::TextSpacing);
}

void TextSpacingWithOutline::ModifyMesh(engine::VertexHelper& vh) {
    if (!IsActiveAndEnabled() || vh.CurrentVertCount() == 0) {
        return;
    }
    // A false result also leaves out the outline; calling the base first would outline the letters
    // at their unspaced positions.
    if (!ApplyTextSpacing(GetGameObject(), vh, _textSpacing)) {
        return;
    }
    engine::Outline::ModifyMesh(vh);
}

} // namespace upright
