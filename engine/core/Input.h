#pragma once
#include <array>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Keys the game and the UI know. Escape is the back key on phones. A gamepad's d-pad arrives as the arrow
// keys and its B and Back buttons as Escape; its A button is a key of its own (it kicks in play and
// presses the focused control in a window).
enum class Key { Escape, Space, Return, Backspace, Tab, Up, Down, Left, Right, F11, GamepadA, Count };

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position{0, 0};
    Vector2 deltaPosition{0, 0};
    TouchPhase phase = TouchPhase::Began;
};

// This frame's input state. A backend (the SDL window, or a test) feeds events before the frame's first
// phase; game and UI code read it. Positions are window pixels with the origin at the bottom-left and y up.
// Process-wide, not per runtime: a process has one window and one set of fingers, and every runtime in it
// (there is one outside tests) reads the same device state.
class Input {
public:
    static Vector2 MousePosition();
    static bool MousePresent();
    // Button 0 is the left (primary) button.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 MouseScrollDelta();
    static int TouchCount();
    static Touch GetTouch(int index);
    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);
    // Whether any key is held, or went down or up, this frame: the UI's navigation asks it before each key.
    static bool AnyKey();
    // The window has input focus (always true headless).
    static bool HasFocus();
    static bool QuitRequested();

    // Feeding side. BeginFrame clears last frame's edges (down/up, scroll, ended touches).
    static void BeginFrame();
    static void FeedMousePosition(Vector2 position);
    static void FeedMouseButton(int button, bool down);
    static void FeedScroll(Vector2 delta);
    static void FeedTouch(int fingerId, TouchPhase phase, Vector2 position);
    static void FeedKey(Key key, bool down);
    static void FeedFocus(bool focused);
    static void FeedQuit();
    // Back to nothing pressed, focus on, no quit request (tests).
    static void Reset();
};

// The size of the surface the game draws on, in pixels; headless runs use the portrait default.
class Screen {
public:
    static int Width();
    static int Height();
    static float Dpi();
    static void SetSize(int width, int height);
    static void SetDpi(float dpi);
    // Frames per second the application aims for (60 by default).
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);
};

} // namespace engine
