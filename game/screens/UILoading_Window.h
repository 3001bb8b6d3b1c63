#pragma once
#include <string_view>

#include "game/screens/LoadingTextWindow.h"

namespace upright {

// A full-screen "loading" cover with the text revealed letter by letter on game time. No flow of the
// game opens it today; it works when shown.
class UILoading_Window : public LoadingTextWindow {
public:
    static constexpr int TEXT_ID = 37;

    UILoading_Window() : LoadingTextWindow(TEXT_ID, false) {}
    std::string_view TypeName() const override { return "UILoading_Window"; }
};

} // namespace upright
