#pragma once
#include <string_view>

#include "game/screens/LoadingTextWindow.h"

namespace upright {

// Covers the screen while a rewarded video is requested, with "loading video" revealed letter by letter
// on unscaled time, so it keeps moving while the game is paused or in slow motion.
class UIAdLoading_Window : public LoadingTextWindow {
public:
    static constexpr int TEXT_ID = 14;

    UIAdLoading_Window() : LoadingTextWindow(TEXT_ID, true) {}
    std::string_view TypeName() const override { return "UIAdLoading_Window"; }
};

} // namespace upright
