#include "game/ui/TextSpacingWithOutline.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/ui/TextSpacing.h"

namespace upright {

UPRIGHT_COMPONENT(TextSpacingWithOutline);

void TextSpacingWithOutline::DescribeFields(engine::ComponentFields<TextSpacingWithOutline>& fields) {
    fields.Property("textSpacing", &TextSpacingWithOutline::SetTextSpacing, &TextSpacingWithOutline::TextSpacing)
        .Property("effectColor", &engine::Shadow::SetEffectColor, &engine::Shadow::EffectColor)
        .Property("effectDistance", &engine::Shadow::SetEffectDistance, &engine::Shadow::EffectDistance);
}

void TextSpacingWithOutline::ModifyMesh(engine::VertexHelper& vh) {
    if (!IsActiveAndEnabled() || vh.CurrentVertCount() == 0) {
        return;
    }
    if (!ApplyTextSpacing(GetGameObject(), vh, _textSpacing)) {
        return;
    }
    engine::Outline::ModifyMesh(vh);
}

} // namespace upright
