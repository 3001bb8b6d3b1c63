#pragma once
#include "engine/anim/Tween.h"
#include "engine/core/Object.h"
#include "game/ui/UIWindow.h"

namespace engine {
class Text;
}

namespace upright {

// A cover whose "Text" reveals a localised loading text letter by letter over 5 s, again and again from
// empty while the window is open; closing stops it and clears the text.
class LoadingTextWindow : public UIWindow {
public:
    static constexpr float REVEAL_DURATION = 5.0f;

    void OnAttach() override;
    void OnOpenWindow() override;
    void OnCloseWindow() override;

protected:
    // unscaledTime: the reveal moves while the game is paused or slowed.
    LoadingTextWindow(int textId, bool unscaledTime) : m_textId(textId), m_unscaledTime(unscaledTime) {}

private:
    int m_textId;
    bool m_unscaledTime;
    engine::Ref<engine::Text> m_text;
    engine::Tween m_tweener;
};

} // namespace upright
