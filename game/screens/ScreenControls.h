#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/ui/UIPointerListner.h"

namespace upright {

// Wiring shared by the screens: handlers on controls found by name. A control or part that is missing
// is logged as an error naming the window, so a broken template shows at once and nothing crashes.

// The node's component of type T, or nullptr.
template <typename T> T* ComponentOf(engine::Transform* node) {
    return node ? node->GetGameObject().GetComponent<T>() : nullptr;
}

// Adds the handler to the clicks of the node's button.
void AddClick(std::string_view window, std::string_view control, engine::Transform* node,
              const engine::Delegate<void()>& handler);
// Adds the handler to the presses of the node's press listener (added when the node has none).
void AddPress(std::string_view window, std::string_view control, engine::Transform* node,
              const UIPointerListner::Handler& handler);
// Seconds left of a countdown as the player reads them: rounded up, never below 1 while shown (the frame
// that crosses zero would otherwise flash a 0 before the countdown ends).
std::string WholeSecondsLeft(float seconds);
// Puts the image asset path on the node's image through its image container, asynchronously.
void SetSpriteOf(engine::Transform* node, const std::string& path);
// The path as a player reads it: the home folder written "~".
std::string ShortPath(const std::filesystem::path& path);
// Logs that the window's template lacks the control.
void LogMissingControl(std::string_view window, std::string_view control);

} // namespace upright
