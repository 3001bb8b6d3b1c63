#pragma once

namespace upright {

// The pointer event on which a UI control's sound plays. The window manager plays Click and PressDown only.
enum class UIAudioTriggerType { Click = 0, PressDown = 1, PressUp = 2, Hover = 3 };

} // namespace upright
