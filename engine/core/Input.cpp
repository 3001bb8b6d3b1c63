/*
 * Keeps the device state that game code reads during a frame in one process-wide record, and the
 * surface size, dpi and target frame rate in another. The Feed functions update held states at
 * once and mark edges; the getters only read. BeginFrame must run before a frame's events are fed,
 * since it wipes edges and would wipe fresh ones too. Nothing here locks, so feeding and reading
 * belong on one thread.
 */
#include "engine/core/Input.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

constexpr int BUTTONS = 3;
constexpr int KEYS = static_cast<int>(Key::Count);

struct InputState {
    Vector2 mouse{0, 0};
    bool mousePresent = false;
    std::array<bool, BUTTONS> held{}, down{}, up{};
    std::array<bool, KEYS> keyHeld{}, keyDown{}, keyUp{};
    // A key is held, or went down or up this frame.
    bool anyKey = false;
    Vector2 scroll{0, 0};
    std::vector<Touch> touches;
    // Touches that began and ended within one frame: the end shows on the next frame.
    std::vector<std::pair<int, TouchPhase>> pendingEnds;
    bool focus = true;
    bool quit = false;
};

// Built on first use, so a call made during another file's static initialization still finds a
// constructed state.
InputState& State() {
    static InputState state;
    return state;
}

struct ScreenState {
    int width = 540;
    int height = 960;
    float dpi = 160.0f;
    int targetFrameRate = 60;
};

ScreenState& ScreenValues() {
    static ScreenState state;
    return state;
}

bool ValidButton(int button) { return button >= 0 && button < BUTTONS; }
// No range check follows, so callers must pass a real key: Key::Count would index one past the
// end.
std::size_t KeyIndex(Key key) { return static_cast<std::size_t>(key); }

} // namespace

Vector2 Input::MousePosition() { return State().mouse; }
bool Input::MousePresent() { return State().mousePresent; }
bool Input::GetMouseButton(int button) { return ValidButton(button) && State().held[button]; }
bool Input::GetMouseButtonDown(int button) { return ValidButton(button) && State().down[button]; }
bool Input::GetMouseButtonUp(int button) { return ValidButton(button) && State().up[button]; }
Vector2 Input::MouseScrollDelta() { return State().scroll; }
int Input::TouchCount() { return static_cast<int>(State().touches.size()); }
// An index out of range yields a default Touch, whose finger 0 and phase Began look real, so check
// TouchCount first.
Touch Input::GetTouch(int index) {
    const auto& touches = State().touches;
    return index >= 0 && index < TouchCount() ? touches[static_cast<std::size_t>(index)] : Touch{};
}
bool Input::GetKey(Key key) { return State().keyHeld[KeyIndex(key)]; }
bool Input::GetKeyDown(Key key) { return State().keyDown[KeyIndex(key)]; }
bool Input::GetKeyUp(Key key) { return State().keyUp[KeyIndex(key)]; }
bool Input::AnyKey() { return State().anyKey; }
bool Input::HasFocus() { return State().focus; }
bool Input::QuitRequested() { return State().quit; }

void Input::BeginFrame() {
    InputState& state = State();
    state.down.fill(false);
    state.up.fill(false);
    state.keyDown.fill(false);
    state.keyUp.fill(false);
    state.anyKey = std::find(state.keyHeld.begin(), state.keyHeld.end(), true) != state.keyHeld.end();
    state.scroll = {0, 0};
    // Ended touches go before the pending ends are applied below; the other way round, a quick
    // tap's end would be erased before it could be read.
    std::erase_if(state.touches, [](const Touch& touch) {
        return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
    });
    // A finger without events this frame reads as Stationary. A tap fed wholly in frame 1 reads
    // Began there, gets Ended here in frame 2 and is erased in frame 3.
    for (Touch& touch : state.touches) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = {0, 0};
        for (const auto& [fingerId, phase] : state.pendingEnds) {
            if (fingerId == touch.fingerId) {
                touch.phase = phase;
            }
        }
    }
    state.pendingEnds.clear();
}

void Input::FeedMousePosition(Vector2 position) {
    State().mouse = position;
    State().mousePresent = true;
}

void Input::FeedMouseButton(int button, bool down) {
    if (!ValidButton(button)) {
        return;
    }
    InputState& state = State();
    state.mousePresent = true;
    // Only a change of state makes an edge, so repeated press events give one down. A press and
    // release within one frame leave down and up both true and held false.
    if (down && !state.held[button]) {
        state.down[button] = true;
    } else if (!down && state.held[button]) {
        state.up[button] = true;
    }
    state.held[button] = down;
}

void Input::FeedScroll(Vector2 delta) { State().scroll += delta; }

void Input::FeedTouch(int fingerId, TouchPhase phase, Vector2 position) {
    auto& touches = State().touches;
    auto& pendingEnds = State().pendingEnds;
    const bool ends = phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
    // The newest event for a finger overrides its waiting end: Began, Ended, Began in one frame
    // leaves the finger down.
    std::erase_if(pendingEnds, [&](const auto& pending) { return pending.first == fingerId; });
    auto found = std::find_if(touches.begin(), touches.end(), [&](const Touch& t) { return t.fingerId == fingerId; });
    if (found == touches.end()) {
        touches.push_back({fingerId, position, {0, 0}, phase});
        return;
    }
    // Movement adds up over the frame: from x = 10, moves to 13 and then 18 give a delta of 3 + 5
    // = 8.
    found->deltaPosition += position - found->position;
    found->position = position;
    // A touch that began this frame keeps Began until the frame sees it; an end that follows at once is
    // shown on the next frame, so a quick tap is never seen without its beginning.
    if (found->phase != TouchPhase::Began) {
        found->phase = phase;
    } else if (ends) {
        pendingEnds.emplace_back(fingerId, phase);
    }
}

void Input::FeedKey(Key key, bool down) {
    InputState& state = State();
    const std::size_t index = KeyIndex(key);
    if (down && !state.keyHeld[index]) {
        state.keyDown[index] = true;
    } else if (!down && state.keyHeld[index]) {
        state.keyUp[index] = true;
    }
    state.keyHeld[index] = down;
    // Set for releases too, so a key let go this frame still counts although it is no longer held.
    state.anyKey = true;
}

void Input::FeedFocus(bool focused) { State().focus = focused; }
void Input::FeedQuit() { State().quit = true; }
void Input::Reset() { State() = InputState{}; }

int Screen::Width() { return ScreenValues().width; }
int Screen::Height() { return ScreenValues().height; }
float Screen::Dpi() { return ScreenValues().dpi; }
// Each side is at least 1, so an aspect ratio never divides by zero: SetSize(0, 720) stores 1 x
// 720.
void Screen::SetSize(int width, int height) {
    ScreenValues().width = std::max(1, width);
    ScreenValues().height = std::max(1, height);
}
void Screen::SetDpi(float dpi) { ScreenValues().dpi = dpi; }
int Screen::TargetFrameRate() { return ScreenValues().targetFrameRate; }
void Screen::SetTargetFrameRate(int fps) { ScreenValues().targetFrameRate = fps; }

} // namespace engine
