/*
 * Holds the small helpers that screens use to attach handlers to controls, set sprites and format
 * text for the player. Each works on a node the caller has already looked up and accepts null for
 * it.
 */
#include "game/screens/ScreenControls.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Paths.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/ObjectExtensions.h"

namespace upright {

void LogMissingControl(std::string_view window, std::string_view control) {
    engine::Log::Error(std::string(window) + ": no control " + std::string(control));
}

std::string ShortPath(const std::filesystem::path& path) {
    const std::filesystem::path home = engine::Paths::HomeDirectory().lexically_normal();
    const std::filesystem::path full = path.lexically_normal();
    const std::filesystem::path inside = full.lexically_relative(home);
    // A path outside home comes out relative as "../x" and is shown in full. A home of "/" is
    // refused because every absolute path would then start with "~". The emptiness test must come
    // before begin() is dereferenced.
    if (home.empty() || home == "/" || inside.empty() || *inside.begin() == "..") {
        return full.string();
    }
    return inside == "." ? "~" : (std::filesystem::path("~") / inside).string();
}

std::string WholeSecondsLeft(float seconds) {
    // 2.1 gives "3", while 0 and -0.2 both give "1".
    return std::to_string(std::max(1, static_cast<int>(std::ceil(seconds))));
}

void SetSpriteOf(engine::Transform* node, const std::string& path) {
    // Unlike the handler helpers, a missing image is skipped without a log entry.
    if (auto* image = ComponentOf<engine::Image>(node)) {
        ObjectExtensions::SetSprite(*image, path, true);
    }
}

void AddClick(std::string_view window, std::string_view control, engine::Transform* node,
              const engine::Delegate<void()>& handler) {
    auto* button = ComponentOf<engine::Button>(node);
    // Null here means either no node or a node without a button; both are logged alike.
    if (button == nullptr) {
        LogMissingControl(window, control);
        return;
    }
    button->OnClick().AddListener(handler);
}

void AddPress(std::string_view window, std::string_view control, engine::Transform* node,
              const UIPointerListner::Handler& handler) {
    if (node == nullptr) {
        LogMissingControl(window, control);
        return;
    }
    ObjectExtensions::GetOrAddComponent<UIPointerListner>(node->GetGameObject()).AddListener(handler);
}

} // namespace upright
