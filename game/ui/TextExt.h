#pragma once
#include "engine/assets/ComponentFields.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFields.h"

namespace upright {

// A text that can show a localised text by id (m_TextID > 0) and take it anew on Refresh().
class TextExt : public engine::Text {
public:
    std::string_view TypeName() const override { return "TextExt"; }
    // The text's fields and "textID".
    static void DescribeFields(engine::ComponentFields<TextExt>& fields);
    template <typename C> static void DescribeTextExtFields(engine::ComponentFields<C>& fields) {
        engine::Text::DescribeTextFields(fields);
        fields.Field("textID", &TextExt::m_TextID);
    }

    // The game's colour markup names some colours ("<color=red>"); the renderer reads only "#RRGGBB(AA)",
    // so named colours are written as their hex values before the text is laid out.
    void SetText(std::string text) override;

    int TextID() const { return m_TextID; }
    void SetTextID(int id) { m_TextID = id; }
    // Takes the localised text of the id again (after a language change).
    void Refresh() { OnIDChange(); }

protected:
    void Awake() override;
    void OnIDChange();

    int m_TextID = 0;
};

} // namespace upright
