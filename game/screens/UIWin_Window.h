#pragma once
#include <string_view>

#include "game/ui/UIWindow.h"

namespace upright {

// A level-complete banner with no behaviour of its own beyond the base window; no flow opens it.
class UIWin_Window : public UIWindow {
public:
    std::string_view TypeName() const override { return "UIWin_Window"; }
};

} // namespace upright
