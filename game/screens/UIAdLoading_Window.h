#pragma once
#include <string_view>

#include "engine/anim/Tween.h"
#include "engine/core/Object.h"
#include "game/ui/UIWindow.h"

namespace engine {
class Text;
}

namespace upright {

// Covers the screen while a rewarded video is requested, with "loading" revealed letter by letter. The
// animation runs on unscaled time, so it keeps moving while the game is paused or in slow motion.
class UIAdLoading_Window : public UIWindow {
public:
    // The loading text.
    static constexpr int TEXT_ID = 14;

    std::string_view TypeName() const override { return "UIAdLoading_Window"; }

    void OnAttach() override;
    void OnOpenWindow() override;
    void OnCloseWindow() override;

private:
    engine::Ref<engine::Text> m_text;
    engine::Tween m_tweener;
};

} // namespace upright
