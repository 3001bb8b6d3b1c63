/*
 * Letters are spaced first and the shadow is built from the moved vertices, so both stay together.
 */
#include "game/ui/TextSpacingWithShadow.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/UIFields.h"
#include "game/ui/TextSpacing.h"

namespace upright {

UPRIGHT_COMPONENT(TextSpacingWithShadow);

void TextSpacingWithShadow::DescribeFields(engine::ComponentFields<TextSpacingWithShadow>& fields) {
    engine::Shadow::DescribeShadowFields(fields);
    fields.Property("textSpacing", &TextSpacingWithShadow::SetTextSpacing,
                    &TextSpacingWithShadow::TextSpacing);
}

void TextSpacingWithShadow::ModifyMesh(engine::VertexHelper& vh) {
    if (!IsActiveAndEnabled() || vh.CurrentVertCount() == 0) {
        return;
    }
    // A false result also leaves out the shadow; calling the base first would shadow the letters
    // at their unspaced positions.
    if (!ApplyTextSpacing(GetGameObject(), vh, _textSpacing)) {
        return;
    }
    engine::Shadow::ModifyMesh(vh);
}

} // namespace upright
