#include "game/ui/TextExt.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/data/TextUtility.h"

namespace upright {

UPRIGHT_COMPONENT(TextExt);

void TextExt::DescribeFields(engine::ComponentFields<TextExt>& fields) {
    DescribeTextExtFields(fields);
}

void TextExt::Awake() {
    engine::Text::Awake();
    OnIDChange();
}

void TextExt::OnIDChange() {
    if (m_TextID <= 0) {
        return;
    }
    std::string text = TextUtility::GetText(m_TextID, CommonColor::None);
    if (text != GetText()) {
        SetText(std::move(text));
    }
}

} // namespace upright
