#pragma once
#include <cstddef>
#include <string_view>

namespace upright {

// The game's windows. Each id but None has a WindowInfo naming its window class and template.
enum class WindowEnum {
    None = 0,
    UIPromptBox_Window = 1,
    UIMain_Window = 2,
    UILose_Window = 3,
    UIWin_Window = 4,
    UIMenu_Window = 5,
    UIAdLoading_Window = 6,
    UILoading_Window = 7,
    UIFreeContinueReward_Window = 8,
    UILevelWindAdTips_Window = 9,
};

// Ids run from None (0) to UILevelWindAdTips_Window (9).
inline constexpr std::size_t WINDOW_ENUM_COUNT = 10;

// The id's identifier as written above ("UIMenu_Window"); log lines use it.
std::string_view WindowName(WindowEnum windowEnum);

} // namespace upright
