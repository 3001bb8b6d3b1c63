/*
 * Keeps one table of window descriptions, indexed by window id and built from the id names on
 * first use. Of reads it, Override replaces single entries, and Reset rebuilds the defaults.
 */
#include "game/ui/WindowInfo.h"

#include <array>

namespace upright {

namespace {

std::array<WindowInfo, WINDOW_ENUM_COUNT> GameTable() {
    std::array<WindowInfo, WINDOW_ENUM_COUNT> table{};
    // The loop starts at 1, so the slot of None stays a default WindowInfo.
    for (std::size_t i = 1; i < WINDOW_ENUM_COUNT; ++i) {
        // The prompt box's class is PromptBox; every other window's class is named like its template.
        const std::string name(WindowName(static_cast<WindowEnum>(i)));
        const bool prompt = static_cast<WindowEnum>(i) == WindowEnum::UIPromptBox_Window;
        table[i] = WindowInfo(prompt ? "PromptBox" : name, name);
    }
    return table;
}

std::array<WindowInfo, WINDOW_ENUM_COUNT>& Table() {
    static std::array<WindowInfo, WINDOW_ENUM_COUNT> table = GameTable();
    return table;
}

std::size_t IndexOf(WindowEnum windowEnum) {
    const auto index = static_cast<std::size_t>(windowEnum);
    // Ids outside the table share slot 0 with None, so Of always has an entry to return.
    return index < WINDOW_ENUM_COUNT ? index : 0;
}

} // namespace

const WindowInfo& WindowInfo::Of(WindowEnum windowEnum) {
    return Table()[IndexOf(windowEnum)];
}

void WindowInfo::Override(WindowEnum windowEnum, WindowInfo info) {
    // Slot 0 is never replaced, so overriding None or an unknown id does nothing.
    if (IndexOf(windowEnum) != 0) {
        Table()[IndexOf(windowEnum)] = std::move(info);
    }
}

void WindowInfo::Reset() {
    // The table is assigned in place: references handed out by Of stay valid but now show the
    // defaults.
    Table() = GameTable();
}

} // namespace upright
