#pragma once
#include <memory>

#include "engine/core/RuntimeSystem.h"

namespace engine {
class UITap;
}

// Space and a gamepad's A button kick: they tap the level screen's touch area, so the kick takes the same
// path (and the same rules) as a finger on the screen. Space is then no longer the UI's submit key (Return
// still is): a kick pressed as the continue screen opens must not press its selected button. A is the
// submit key only when it did not kick (a window covers the level screen, or there is none), so in a
// window it presses the focused control. Register after the SDL input and before the taps.
class SpaceKick : public engine::IRuntimeSystem {
public:
    explicit SpaceKick(engine::UITap& taps);
    void OnInput() override;

    // This frame's kick key went to the level screen.
    bool KickedThisFrame() const { return *m_Kicked; }

private:
    engine::UITap& m_Taps;
    bool m_SubmitTaken = false;
    // Shared with the input override the UI's module asks for its submit key.
    std::shared_ptr<bool> m_Kicked = std::make_shared<bool>(false);
};
