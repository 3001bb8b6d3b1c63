#pragma once
// A game controller that exists only in SDL (a virtual joystick with a controller mapping): its buttons
// go through SDL's own joystick and controller events, as a plugged-in pad's would. Needs SDL's video
// subsystem up (a window), as the game's input does.
#include <SDL.h>

#include <string>

namespace engine::test {

class VirtualGamepad {
public:
    VirtualGamepad() {
        // A test window may not hold the focus of a shared X server; controllers are read regardless.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        SDL_VirtualJoystickDesc pad{};
        pad.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        pad.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        pad.naxes = SDL_CONTROLLER_AXIS_MAX;
        pad.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        pad.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
        pad.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
        pad.name = NAME;
        m_Device = SDL_JoystickAttachVirtualEx(&pad);
        m_Joystick = m_Device >= 0 ? SDL_JoystickOpen(m_Device) : nullptr;
        if (m_Joystick == nullptr) {
            m_Error = SDL_GetError();
        }
    }
    ~VirtualGamepad() {
        if (m_Joystick != nullptr) {
            SDL_JoystickClose(m_Joystick);
        }
        if (m_Device >= 0) {
            SDL_JoystickDetachVirtual(m_Device);
        }
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, nullptr);
    }
    VirtualGamepad(const VirtualGamepad&) = delete;
    VirtualGamepad& operator=(const VirtualGamepad&) = delete;

    static constexpr const char* NAME = "Upright test pad";
    // Empty when the pad is attached; else SDL's reason.
    const std::string& Error() const { return m_Error; }
    // Holds or lets go of a button; false when SDL refused.
    bool Set(SDL_GameControllerButton button, bool down) {
        return m_Joystick != nullptr &&
               SDL_JoystickSetVirtualButton(m_Joystick, button, down ? SDL_PRESSED : SDL_RELEASED) == 0;
    }

private:
    int m_Device = -1;
    SDL_Joystick* m_Joystick = nullptr;
    std::string m_Error;
};

} // namespace engine::test
