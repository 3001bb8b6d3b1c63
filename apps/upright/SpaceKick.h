#pragma once
#include "engine/core/RuntimeSystem.h"

namespace engine {
class UITap;
}

// Space kicks: it taps the level screen's touch area, so the kick takes the same path (and the same
// rules) as a finger on the screen. Space is then no longer the UI's submit key (Return still is): a
// kick pressed as the continue screen opens must not press its selected button. Register after the SDL
// input and before the taps.
class SpaceKick : public engine::IRuntimeSystem {
public:
    explicit SpaceKick(engine::UITap& taps) : m_Taps(taps) {}
    void OnInput() override;

private:
    engine::UITap& m_Taps;
    bool m_SubmitTaken = false;
};
