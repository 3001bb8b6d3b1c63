#pragma once
#include "engine/core/RuntimeSystem.h"

union SDL_Event;

namespace engine {

class Window;

// Turns SDL's events into engine::Input at the start of each frame (OnInput): mouse and touch as pointer
// positions in drawable pixels with the origin at the bottom-left, keys (Escape and the phone's back key
// as Key::Escape), focus, quit requests, and resizes (Screen's size). F11 toggles fullscreen.
class SdlInput : public IRuntimeSystem {
public:
    explicit SdlInput(Window& window);

    void OnInput() override;
    // Clears last frame's edges and feeds every pending event.
    void Pump();
    // Feeds one event (tests push synthetic events through here too).
    void Handle(const SDL_Event& event);

private:
    Window& m_Window;
};

} // namespace engine
