#pragma once
#include <string>

#include "game/ui/WindowEnum.h"

namespace upright {

// What a window id is made of: winType is the registered component name of its window class, winPath
// its template name under "Prefab/GUI/".
struct WindowInfo {
    std::string winType;
    std::string winPath;

    WindowInfo() = default;
    WindowInfo(std::string _winType, std::string _winName)
        : winType(std::move(_winType)), winPath(std::move(_winName)) {}

    // The descriptor of an id; None has an empty one.
    static const WindowInfo& Of(WindowEnum windowEnum);
    // Rebinds an id (tests and tools that build windows of their own); Reset restores the game's table.
    static void Override(WindowEnum windowEnum, WindowInfo info);
    static void Reset();
};

} // namespace upright
