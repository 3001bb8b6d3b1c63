#pragma once
#include <string_view>

#include "engine/core/Input.h"

namespace engine {

// What input modules read, over engine::Input. Tests and special modules can hand a module another
// source. Axes are raw: "Horizontal" is right minus left, "Vertical" up minus down (arrow keys);
// buttons "Submit" (Return, Space) and "Cancel" (Escape), and an axis name as a button means one of its
// keys went down this frame.
class BaseInput {
public:
    virtual ~BaseInput() = default;
    virtual Vector2 MousePosition() const { return Input::MousePosition(); }
    virtual bool MousePresent() const { return Input::MousePresent(); }
    virtual bool GetMouseButtonDown(int button) const { return Input::GetMouseButtonDown(button); }
    virtual bool GetMouseButtonUp(int button) const { return Input::GetMouseButtonUp(button); }
    virtual bool GetMouseButton(int button) const { return Input::GetMouseButton(button); }
    virtual Vector2 MouseScrollDelta() const { return Input::MouseScrollDelta(); }
    virtual int TouchCount() const { return Input::TouchCount(); }
    virtual Touch GetTouch(int index) const { return Input::GetTouch(index); }
    virtual bool TouchSupported() const { return true; }
    virtual float GetAxisRaw(std::string_view axis) const;
    virtual bool GetButtonDown(std::string_view button) const;
    virtual bool HasFocus() const { return Input::HasFocus(); }
    // Desktop systems ignore input while the window is not focused; phones do not.
    virtual bool IsDesktop() const;
};

} // namespace engine
