#pragma once
#include "engine/ui/Text.h"

namespace engine {
template <typename C> class ComponentFields;
}

namespace upright {

// A text that can show a localised text by id (m_TextID > 0) and take it anew on Refresh().
class TextExt : public engine::Text {
public:
    std::string_view TypeName() const override { return "TextExt"; }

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
