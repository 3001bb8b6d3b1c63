#pragma once
#include <string_view>

#include "engine/core/Object.h"
#include "game/ui/UIWindow.h"

namespace engine {
class GameObject;
class Image;
} // namespace engine

namespace upright {

class TextExt;

// A short notice before the level-win video: a 3 s countdown with a bar, then the window closes itself
// and requests the "level_win" video; OK closes it at once (no video). No flow opens it today.
class UILevelWindAdTips_Window : public UIWindow {
public:
    UILevelWindAdTips_Window() { SetWantsFrameHooks(true); }

    std::string_view TypeName() const override { return "UILevelWindAdTips_Window"; }

    void OnAttach() override;
    void OnOpenWindow() override;
    void OnOkClicked(engine::GameObject* obj);

    float TimeLeft() const { return m_timeLeft; }

protected:
    void Update() override;

private:
    engine::Ref<TextExt> m_txtCountdown;
    engine::Ref<engine::Image> m_progressCountdown;
    float m_timeLeft = 0;
    // The countdown of this opening has not ended yet.
    bool m_counting = false;
};

} // namespace upright
