/*
 * Turns a window id into its name through a table indexed by the enum value.
 */
#include "game/ui/WindowEnum.h"

#include <array>

namespace upright {

namespace {
// The order must follow the enum: id 5 reads the sixth entry, "UIMenu_Window".
constexpr std::array<std::string_view, WINDOW_ENUM_COUNT> NAMES = {
    "None",
    "UIPromptBox_Window",
    "UIMain_Window",
    "UILose_Window",
    "UIWin_Window",
    "UIMenu_Window",
    "UIAdLoading_Window",
    "UILoading_Window",
    "UIFreeContinueReward_Window",
    "UILevelWindAdTips_Window",
};
} // namespace

std::string_view WindowName(WindowEnum windowEnum) {
    // A negative value wraps to a huge index and so falls back to "None".
    const auto index = static_cast<std::size_t>(windowEnum);
    return index < NAMES.size() ? NAMES[index] : NAMES[0];
}

} // namespace upright
