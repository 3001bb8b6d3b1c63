/*
 * Translates SDL events into calls on Input, Screen updates and fullscreen toggles. Each frame
 * OnInput runs Pump, which starts a new input frame and then passes every queued event to Handle;
 * the Map functions there turn SDL codes into the engine's and drop those without a counterpart.
 * Controllers are opened and closed by the same event stream, and the map of open ones is what the
 * destructor closes.
 */
#include "engine/app/SdlInput.h"

#include <SDL.h>

#include <optional>
#include <string>

#include "engine/app/Window.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
// An empty result means the key has no engine counterpart, and Handle then ignores the event.
std::optional<Key> MapKey(SDL_Keycode code) {
    switch (code) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        return Key::Escape;
    case SDLK_SPACE:
        return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return Key::Return;
    case SDLK_BACKSPACE:
        return Key::Backspace;
    case SDLK_TAB:
        return Key::Tab;
    case SDLK_UP:
        return Key::Up;
    case SDLK_DOWN:
        return Key::Down;
    case SDLK_LEFT:
        return Key::Left;
    case SDLK_RIGHT:
        return Key::Right;
    case SDLK_F11:
        return Key::F11;
    default:
        return std::nullopt;
    }
}

// Buttons share keys with the keyboard, so code that reads Escape, Return or the arrows serves
// both; only A has a key of its own.
std::optional<Key> MapControllerButton(Uint8 button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
        return Key::GamepadA;
    case SDL_CONTROLLER_BUTTON_B:
    case SDL_CONTROLLER_BUTTON_BACK:
        return Key::Escape;
    case SDL_CONTROLLER_BUTTON_START:
        return Key::Return;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return Key::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return Key::Down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return Key::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return Key::Right;
    default:
        return std::nullopt;
    }
}

// Input numbers buttons left 0, right 1, middle 2, while SDL puts middle before right, so the
// cases cannot be replaced by a subtraction. Other buttons give -1, which Handle skips.
int MapButton(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    default:
        return -1;
    }
}
} // namespace

SdlInput::SdlInput(Window& window) : m_Window(window) {
    // Controllers already plugged in arrive as device-added events on the first pump.
    m_ControllersOn = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    // Failure here costs only the controllers: mouse, touch and keyboard events still arrive.
    if (!m_ControllersOn) {
        Log::Warning(std::string("SdlInput: no game controllers: ") + SDL_GetError());
    }
}

SdlInput::~SdlInput() {
    // Controllers must be closed before their subsystem is shut down, and the subsystem is shut
    // down only if this object started it.
    for (const auto& [id, controller] : m_Controllers) {
        SDL_GameControllerClose(controller);
    }
    m_Controllers.clear();
    if (m_ControllersOn) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

void SdlInput::OpenController(int deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (controller == nullptr) {
        Log::Warning(std::string("SdlInput: cannot open game controller: ") + SDL_GetError());
        return;
    }
    // Added events carry a device index, which shifts as devices come and go, but removed events
    // carry the instance id. Keying the map by instance id lets CloseController find the right
    // entry.
    const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (!m_Controllers.emplace(id, controller).second) {
        SDL_GameControllerClose(controller); // already open: SDL counts opens
        return;
    }
    const char* name = SDL_GameControllerName(controller);
    Log::Info(std::string("SdlInput: game controller ") + (name ? name : "(unnamed)"));
}

void SdlInput::CloseController(int instanceId) {
    // A controller that failed to open has no entry, so its removal event does nothing.
    if (const auto found = m_Controllers.find(instanceId); found != m_Controllers.end()) {
        SDL_GameControllerClose(found->second);
        m_Controllers.erase(found);
    }
}

void SdlInput::OnInput() {
    Pump();
}

void SdlInput::Pump() {
    // Must come before the events are fed: it clears the last frame's edges, and after the loop it
    // would wipe the presses just read.
    Input::BeginFrame();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        Handle(event);
    }
}

void SdlInput::Handle(const SDL_Event& event) {
    // Size and scale are read again for each event, so pointer events queued behind a resize are
    // converted with the new size. With scale 2 and height 1920, a click at window point (100, 50)
    // becomes pixel (200, 1820).
    const float scale = m_Window.PixelScale();
    const float height = static_cast<float>(m_Window.DrawableHeight());
    // SDL counts window units from the top-left; Input wants drawable pixels from the bottom-left.
    const auto toScreen = [&](float x, float y) { return Vector2(x * scale, height - y * scale); };
    switch (event.type) {
    case SDL_QUIT:
        Input::FeedQuit();
        break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            Input::FeedFocus(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            Input::FeedFocus(false);
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            m_Window.UpdateScreenSize();
            break;
        case SDL_WINDOWEVENT_CLOSE:
            Input::FeedQuit();
            break;
        default:
            break;
        }
        break;
    case SDL_MOUSEMOTION:
        Input::FeedMousePosition(
            toScreen(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // The position goes in before the button, so the press or release is seen where it
        // happened even when no motion event came first.
        if (const int button = MapButton(event.button.button); button >= 0) {
            Input::FeedMousePosition(
                toScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
            Input::FeedMouseButton(button, event.type == SDL_MOUSEBUTTONDOWN);
        }
        break;
    case SDL_MOUSEWHEEL:
        Input::FeedScroll({static_cast<float>(event.wheel.x), static_cast<float>(event.wheel.y)});
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Finger positions are normalised to the window.
        const Vector2 position(event.tfinger.x * static_cast<float>(m_Window.DrawableWidth()),
                               height - event.tfinger.y * height);
        // Finger coordinates run from 0 to 1 with y downwards: on a 1080 by 1920 drawable, (0.5,
        // 0.25) gives (540, 1440).
        const TouchPhase phase = event.type == SDL_FINGERDOWN ? TouchPhase::Began
                                 : event.type == SDL_FINGERUP ? TouchPhase::Ended
                                                              : TouchPhase::Moved;
        Input::FeedTouch(static_cast<int>(event.tfinger.fingerId), phase, position);
        break;
    }
    case SDL_CONTROLLERDEVICEADDED:
        OpenController(event.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        CloseController(event.cdevice.which);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (const auto key = MapControllerButton(event.cbutton.button)) {
            Input::FeedKey(*key, event.type == SDL_CONTROLLERBUTTONDOWN);
        }
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (const auto key = MapKey(event.key.keysym.sym)) {
            // A held key makes SDL send repeated key-down events; dropping them leaves one press
            // per physical press.
            if (event.key.repeat == 0) {
                Input::FeedKey(*key, event.type == SDL_KEYDOWN);
            }
            // F11 is also fed to Input above. The repeat test keeps a held key from flipping the
            // window back and forth.
            if (*key == Key::F11 && event.type == SDL_KEYDOWN && event.key.repeat == 0) {
                m_Window.ToggleFullscreen();
            }
        }
        break;
    default:
        break;
    }
}

} // namespace engine
