#include "game/flow/GameJournal.h"

#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UITap.h"
#include "game/flow/GameDataManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameState.h"
#include "game/gameplay/BottleControl.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/LevelControl.h"
#include "game/ui/PromptBox.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIWindow.h"

namespace upright {
namespace {
// Controls move while windows animate in; every few frames is often enough to follow them.
constexpr std::int64_t CONTROL_CHECK_FRAMES = 6;
// Longest wait in real seconds between clock lines, give or take a frame, while the time scale
// holds still.
constexpr double CLOCK_SECONDS = 0.25;

std::string GameTime() {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", engine::Time::TimeSinceStart());
    return text;
}

// An opened window under an inactive parent is not on screen, so the hierarchy is asked as well.
bool WindowShown(WindowEnum id) {
    const UIWindow* window = UIManager::Instance()->GetWindow(id);
    return window != nullptr && window->IsOpened() && window->GetGameObject().ActiveInHierarchy();
}
} // namespace

GameJournal::GameJournal(Detail detail, std::chrono::steady_clock::time_point processStart)
    : m_Detail(detail), m_ProcessStart(processStart) {}

// Buttons are found by name alone, so the menu window must be shown first; otherwise a control of
// the same name elsewhere could pass for the menu's. If both buttons take a tap, btnStart wins.
std::string GameJournal::ReachableMenuButton() {
    if (!WindowShown(WindowEnum::UIMenu_Window)) {
        return {};
    }
    for (const char* name : {"btnStart", "btnNextLevel"}) {
        if (engine::UITap::FindTappable(name) != nullptr) {
            return name;
        }
    }
    return {};
}

void GameJournal::OnEndOfFrame() {
    ++m_Frames;
    CheckMenu();
    if (m_Detail == Detail::Full) {
        CheckWindows();
        CheckGame();
        if (m_Frames % CONTROL_CHECK_FRAMES == 0) {
            CheckControls();
        }
    }
}

void GameJournal::CheckMenu() {
    // The flag is tested first, so the button search ends for good after the first success.
    if (m_MenuInteractive || ReachableMenuButton().empty()) {
        return;
    }
    m_MenuInteractive = true;
    // Counted from the constructor's processStart, not from the engine clock that stamps the line,
    // so the two figures can differ.
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - m_ProcessStart).count();
    char text[96];
    std::snprintf(text, sizeof text, "menu interactive after %.3f s (frame %lld)", seconds,
                  static_cast<long long>(m_Frames));
    Write(text);
    // The flag is set and the line written before the action runs, so MenuInteractive() is already
    // true inside it.
    if (m_OnMenuInteractive) {
        m_OnMenuInteractive();
    }
}

void GameJournal::CheckWindows() {
    // Index 0 is never looked at. The others start as hidden, so the first look logs only windows
    // that are shown.
    for (std::size_t index = 1; index < WINDOW_ENUM_COUNT; ++index) {
        const auto id = static_cast<WindowEnum>(index);
        const bool shown = WindowShown(id);
        if (shown != m_Shown[index]) {
            m_Shown[index] = shown;
            Write("window " + std::string(WindowName(id)) + (shown ? " shown" : " hidden"));
        }
    }
    // Prompts live outside the window stack, one box each.
    int prompts = 0;
    if (engine::Transform* root = UIManager::Instance()->WindowRoot()) {
        prompts = static_cast<int>(root->GetGameObject().GetComponentsInChildren<PromptBox>().size());
    }
    // Only the number is compared: one prompt replaced by another within a frame writes nothing.
    if (prompts != m_Prompts) {
        m_Prompts = prompts;
        Write("prompts " + std::to_string(prompts));
    }
}

void GameJournal::CheckGame() {
    const GameState state = GameManager::Instance()->GameStatus();
    // The level builder is made by the first level start; asking for it sooner would make it here.
    int level = -1;
    LevelControl* levels = state == GameState::Init ? nullptr : LevelControl::Instance();
    if (levels != nullptr) {
        if (const auto current = levels->CurLevel()) {
            level = current->level;
        }
    }
    const std::string game = "state " + std::string(GameStateName(state)) + " level " +
                             std::to_string(level) + " record " +
                             std::to_string(GameDataManager::Instance()->CurRecordLevel());
    const bool stateChanged = game != m_Game;
    if (stateChanged) {
        m_Game = game;
        Write(game + " at game time " + GameTime());
    }
    // What the ad rewards change: stamina, and the kicks the bottle may take in the air.
    const int vit = GameDataManager::Instance()->Vit();
    if (vit != m_Vit) {
        m_Vit = vit;
        Write("stamina " + std::to_string(vit));
    }
    if (const BottleControl* bottle = BottleControl::Instance();
        bottle != nullptr && bottle->FlipLimit() != m_FlipLimit) {
        m_FlipLimit = bottle->FlipLimit();
        Write("flip limit " + std::to_string(m_FlipLimit));
    }
    // The moment the bottle stands in a built level: play starts there.
    const bool built = levels != nullptr && levels->IsBuilt();
    if (built && !m_Built) {
        Write("level built at game time " + GameTime());
    }
    m_Built = built;
    // The clock, so a player outside can time taps in game time: on each change of the time scale (slow
    // motion, pauses) and a few times a second, as frames may stall.
    const float scale = engine::Time::TimeScale();
    const double now = engine::Time::RealtimeSinceStartup();
    if (scale != m_TimeScale || now >= m_NextClock) {
        m_TimeScale = scale;
        m_NextClock = now + CLOCK_SECONDS;
        char text[64];
        std::snprintf(text, sizeof text, " scale %g frame %.4f", scale, engine::Time::UnscaledDeltaTime());
        Write("clock game " + GameTime() + text);
    }
    // A kick raises the count of kicks since the last landing; a landing sets it back.
    const BottleControl* bottle = BottleControl::Instance();
    const int jumps = bottle != nullptr ? bottle->Jumps() : 0;
    if (jumps > m_Jumps) {
        Write("kick " + std::to_string(jumps) + " at game time " + GameTime());
    }
    // Back to no kicks while playing on is a landing; a revive (the state changed too) is none.
    if (jumps == 0 && m_Jumps > 0 && state == GameState::Play && !stateChanged && bottle != nullptr &&
        !bottle->IsInAir()) {
        Write("land after " + std::to_string(m_Jumps) + " kicks at game time " + GameTime());
    }
    m_Jumps = jumps;
}

void GameJournal::CheckControls() {
    std::map<std::string, std::pair<int, int>> controls;
    if (engine::Transform* root = UIManager::Instance()->WindowRoot()) {
        for (const engine::Selectable* selectable :
             root->GetGameObject().GetComponentsInChildren<engine::Selectable>()) {
            const engine::GameObject& node = selectable->GetGameObject();
            // The first control of a name that has a tap point keeps the name. One without a point
            // leaves it free for a later namesake.
            if (controls.count(node.Name()) != 0) {
                continue;
            }
            if (const auto point = engine::UITap::TapPoint(node)) {
                // The engine's y counts from the bottom and the journal's from the top: at height
                // 1920, y 1800.4 becomes 119.6 and is written as 120. Whole pixels also keep tiny
                // movements from writing lines.
                controls[node.Name()] = {static_cast<int>(std::lround(point->x)),
                                         static_cast<int>(std::lround(engine::Screen::Height() - point->y))};
            }
        }
    }
    // Both loops need the old map, so it is replaced only after them. A control still on screen
    // but without a tap point counts as gone.
    for (const auto& [name, point] : m_Controls) {
        if (controls.count(name) == 0) {
            Write("control " + name + " gone");
        }
    }
    for (const auto& [name, point] : controls) {
        const auto before = m_Controls.find(name);
        if (before == m_Controls.end() || before->second != point) {
            Write("control " + name + " at " + std::to_string(point.first) + " " +
                  std::to_string(point.second));
        }
    }
    m_Controls = std::move(controls);
}

void GameJournal::Write(const std::string& text) const {
    char stamp[32];
    // Real seconds to the millisecond: 12.3456 gives "journal: 12.346 " before the text.
    std::snprintf(stamp, sizeof stamp, "%.3f ", engine::Time::RealtimeSinceStartup());
    engine::Log::Info("journal: " + std::string(stamp) + text);
}

} // namespace upright
