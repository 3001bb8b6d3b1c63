#pragma once
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/core/RuntimeSystem.h"
#include "game/ui/WindowEnum.h"

namespace upright {

// Writes into the log what a player could see of the game, so end-to-end tests, replays and start-up
// timing read the game from outside: the first frame the menu takes a tap ("journal: menu interactive
// after S s"), and in full detail each change of the windows shown, the game state, the level played
// and the record level, each level built, the bottle's kicks and landings, the game clock (on each change of
// the time scale and four times a second) and where each control a player can press sits on screen. Lines
// start with "journal: " and the real seconds since start-up. Register it with Runtime::AddSystem after the
// UI.
class GameJournal : public engine::IRuntimeSystem {
public:
    enum class Detail { MenuOnly, Full };

    // processStart: when the program started, for the menu's start-up time.
    GameJournal(Detail detail, std::chrono::steady_clock::time_point processStart);

    // Called once, at the end of the first frame on which the menu's start button takes a tap.
    void SetOnMenuInteractive(std::function<void()> action) { m_OnMenuInteractive = std::move(action); }
    bool MenuInteractive() const { return m_MenuInteractive; }

    void OnEndOfFrame() override;

    // The start or next-level button of the menu, whichever a tap reaches now; empty when neither.
    static std::string ReachableMenuButton();

private:
    void CheckMenu();
    void CheckWindows();
    void CheckGame();
    void CheckControls();
    void Write(const std::string& text) const;

    Detail m_Detail;
    std::chrono::steady_clock::time_point m_ProcessStart;
    std::function<void()> m_OnMenuInteractive;
    bool m_MenuInteractive = false;
    std::array<bool, WINDOW_ENUM_COUNT> m_Shown{};
    int m_Prompts = 0;
    std::string m_Game;
    int m_Jumps = 0;
    bool m_Built = false;
    // What the rewards change, as last written (-1: not yet).
    int m_Vit = -1;
    int m_FlipLimit = -1;
    float m_TimeScale = -1;
    double m_NextClock = 0;
    // Control name → tap point (pixels from the top-left), as last written.
    std::map<std::string, std::pair<int, int>> m_Controls;
    std::int64_t m_Frames = 0;
};

} // namespace upright
