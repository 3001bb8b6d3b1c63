#pragma once
#include "engine/core/RuntimeSystem.h"

#include <cstddef>
#include <map>

union SDL_Event;
struct _SDL_GameController;
typedef struct _SDL_GameController SDL_GameController;

namespace engine {

class Window;

// Turns SDL's events into engine::Input at the start of each frame (OnInput): mouse and touch as pointer
// positions in drawable pixels with the origin at the bottom-left, keys (Escape and the phone's back key
// as Key::Escape), game controllers (opened as they connect: d-pad as the arrow keys, A as
// Key::GamepadA, B and Back as Escape, Start as Return), focus, quit requests, and resizes (Screen's
// size). F11 toggles fullscreen.
class SdlInput : public IRuntimeSystem {
public:
    explicit SdlInput(Window& window);
    ~SdlInput() override;
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    void OnInput() override;
    // Clears last frame's edges and feeds every pending event.
    void Pump();
    // Feeds one event (tests push synthetic events through here too).
    void Handle(const SDL_Event& event);

    // Game controllers open now.
    std::size_t ControllerCount() const { return m_Controllers.size(); }

private:
    void OpenController(int deviceIndex);
    void CloseController(int instanceId);

    Window& m_Window;
    bool m_ControllersOn = false;
    std::map<int, SDL_GameController*> m_Controllers; // by joystick instance id
};

} // namespace engine
