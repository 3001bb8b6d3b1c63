#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class CanvasGroup;
class GameObject;
} // namespace engine

namespace upright {

// Holds the controls of a window that opens over play for a moment, so a tap meant for the bottle that
// lands as the window appears (a crash, a win, a pickup) presses nothing: no revive, continue or restart
// spent by accident. The hold runs on unscaled time, so it also ends while the game is paused. It works
// through a canvas group of its own on the window, which makes every control below non-interactable.
class UIPressGuard : public engine::Component {
public:
    // About the time between a player's tap and the next one aimed at the same spot.
    static constexpr float GUARD_SECONDS = 0.4f;

    std::string_view TypeName() const override { return "UIPressGuard"; }

    // Holds the window's controls for the given seconds from now (the guard is added when missing).
    static void Hold(engine::GameObject& window, float seconds = GUARD_SECONDS);
    // The window's controls are held now.
    static bool Holding(const engine::GameObject& window);

protected:
    void Update() override;
    void OnDisable() override;

private:
    void Release();

    engine::Ref<engine::CanvasGroup> m_group;
    double m_until = 0;
};

} // namespace upright
