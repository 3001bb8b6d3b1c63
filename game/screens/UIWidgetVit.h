#pragma once
#include <string_view>

#include "engine/core/Object.h"
#include "game/ui/UIWidgetController.h"

namespace engine {
class GameObject;
class Image;
} // namespace engine

namespace upright {

class TextExt;

// The stamina ("vit") widget of the menu, the level screen and the lose screen: current stamina, the
// amount each regeneration period gives, a bar towards the next regain and the time left until it.
// Listens to "EVENT_VIT_CHANGE" while its window is open.
class UIWidgetVit : public UIWidgetController {
public:
    UIWidgetVit() { SetWantsFrameHooks(true); }

    std::string_view TypeName() const override { return "UIWidgetVit"; }

    void OnAttach() override;
    void OnOpenWindow() override;
    void OnRefreshWindow() override;
    void OnCloseWindow() override;

    void OnVitChange();
    // Stamina, the regain per period and the bar, from the saved state.
    void RefreshWindow();

protected:
    // The countdown to the next regain, shown only while stamina is below its maximum.
    void Update() override;

private:
    engine::Ref<engine::Image> m_progress;
    engine::Ref<TextExt> m_txtCountdown;
    engine::Ref<engine::GameObject> m_txtBg;
    bool m_txtBgLookedUp = false;
};

} // namespace upright
