/*
 * Turns key state into the named axes and buttons that UI input modules ask for, and tells desktop
 * from phone at compile time. Names must match exactly; an unknown one reads as 0 or false.
 */
#include "engine/ui/BaseInput.h"

namespace engine {
namespace {
float Held(Key key) {
    return Input::GetKey(key) ? 1.0f : 0.0f;
}
} // namespace

float BaseInput::GetAxisRaw(std::string_view axis) const {
    if (!Input::AnyKey()) {
        return 0.0f; // most frames: no key anywhere
    }
    if (axis == "Horizontal") {
        // Both keys held cancel out: 1 - 1 = 0.
        return Held(Key::Right) - Held(Key::Left);
    }
    if (axis == "Vertical") {
        return Held(Key::Up) - Held(Key::Down);
    }
    return 0.0f;
}

bool BaseInput::GetButtonDown(std::string_view button) const {
    if (!Input::AnyKey()) {
        return false;
    }
    if (button == "Submit") {
        return Input::GetKeyDown(Key::Return) || Input::GetKeyDown(Key::Space) ||
               Input::GetKeyDown(Key::GamepadA);
    }
    if (button == "Cancel") {
        return Input::GetKeyDown(Key::Escape);
    }
    if (button == "Horizontal") {
        return Input::GetKeyDown(Key::Left) || Input::GetKeyDown(Key::Right);
    }
    if (button == "Vertical") {
        return Input::GetKeyDown(Key::Up) || Input::GetKeyDown(Key::Down);
    }
    return false;
}

// && binds tighter than ||: Android returns false, an Apple build only where TARGET_OS_IPHONE is
// defined and nonzero.
bool BaseInput::IsDesktop() const {
#if defined(__ANDROID__) || defined(__APPLE__) && defined(TARGET_OS_IPHONE) && TARGET_OS_IPHONE
    return false;
#else
    return true;
#endif
}

} // namespace engine
