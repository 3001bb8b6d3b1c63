#include "game/ui/WindowInfo.h"

#include <array>

namespace upright {

namespace {

constexpr std::array<std::string_view, 10> NAMES = {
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

std::array<WindowInfo, 10> GameTable() {
    std::array<WindowInfo, 10> table{};
    for (std::size_t i = 1; i < NAMES.size(); ++i) {
        // The prompt box's class is PromptBox; every other window's class is named like its template.
        const std::string name(NAMES[i]);
        table[i] = WindowInfo(i == 1 ? "PromptBox" : name, name);
    }
    return table;
}

std::array<WindowInfo, 10>& Table() {
    static std::array<WindowInfo, 10> table = GameTable();
    return table;
}

std::size_t IndexOf(WindowEnum windowEnum) {
    const auto index = static_cast<std::size_t>(windowEnum);
    return index < NAMES.size() ? index : 0;
}

} // namespace

std::string_view WindowName(WindowEnum windowEnum) {
    return NAMES[IndexOf(windowEnum)];
}

const WindowInfo& WindowInfo::Of(WindowEnum windowEnum) {
    return Table()[IndexOf(windowEnum)];
}

void WindowInfo::Override(WindowEnum windowEnum, WindowInfo info) {
    if (IndexOf(windowEnum) != 0) {
        Table()[IndexOf(windowEnum)] = std::move(info);
    }
}

void WindowInfo::Reset() {
    Table() = GameTable();
}

} // namespace upright
