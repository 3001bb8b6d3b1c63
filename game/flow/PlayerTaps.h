#pragma once

namespace engine {
class GameObject;
class UITap;
} // namespace engine

namespace upright {

// Taps the way a player makes them, for keys that stand for a tap and for scripted play.

// The level screen's touch area ("mask" of UIMain_Window) when a tap can reach it, else nullptr (no
// level screen shown, or another window covers it).
engine::GameObject* HudTouchArea();
// Queues a tap on the level screen's touch area, so the kick runs through the screen's own rules;
// false when the touch area cannot be reached.
bool KickThroughHud(engine::UITap& taps);

} // namespace upright
