#pragma once
#include <string_view>

#include "engine/anim/Tween.h"
#include "engine/core/Object.h"
#include "game/ui/UIWindow.h"

namespace engine {
class Text;
}

namespace upright {

// A full-screen "loading" cover with the text revealed letter by letter on game time. No flow of the
// game opens it today; it works when shown.
class UILoading_Window : public UIWindow {
public:
    static constexpr int TEXT_ID = 37;

    std::string_view TypeName() const override { return "UILoading_Window"; }

    void OnAttach() override;
    void OnOpenWindow() override;
    void OnCloseWindow() override;

private:
    engine::Ref<engine::Text> m_text;
    engine::Tween m_tweener;
};

} // namespace upright
