// SDL events reach engine::Input in the frame's first phase, in bottom-left drawable pixels.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/app/Application.h"
#include "engine/app/SdlInput.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/LogCapture.h"
#include "tests/support/VirtualGamepad.h"

namespace engine {
namespace {

// Runs a real Application with a window and a null audio device, and feeds it hand-made SDL
// events. Push sends them through SDL's queue for the next RunFrame; some tests call a second
// SdlInput directly to keep the window system out of the result.
class SdlInputTest : public ::testing::Test {
protected:
    // A skip here leaves the test body out, but TearDown still runs, so it has to cope with app
    // being null.
    void SetUp() override {
        if (!Window::DisplayAvailable()) {
            GTEST_SKIP() << "no display (DISPLAY unset); CI runs this under xvfb-run";
        }
        Input::Reset();
        ApplicationSettings settings;
        settings.window.vsync = false;
        settings.audio.nullDevice = true;
        app = std::make_unique<Application>(settings, std::make_unique<VirtualClock>(0));
        if (app->IsHeadless()) {
            GTEST_SKIP() << "a display is named but no window opens here";
        }
        // Pump first, so that events still waiting in the window system are in the queue when it
        // is flushed.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT); // the window's own opening events
    }
    // Input and Screen keep static state, so both are put back for the tests that follow in this
    // process.
    void TearDown() override {
        app.reset();
        Input::Reset();
        Screen::SetSize(540, 960);
    }
    // SDL_PushEvent copies the event and returns 1 when it was queued, 0 when a filter dropped it.
    // A failed ASSERT leaves only this helper, not the calling test.
    static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    static SDL_Event Key(Uint32 type, SDL_Keycode key) {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.sym = key;
        return event;
    }
    // Fills the button member of the event union, so it suits button presses and releases but not
    // motion events. The coordinates count from the window's top-left corner.
    static SDL_Event Mouse(Uint32 type, int x, int y) {
        SDL_Event event{};
        event.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = x;
        event.button.y = y;
        return event;
    }
    static SDL_Event WindowEvent(Uint8 what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = what;
        return event;
    }

    // Exists before SetUp builds the application, so messages logged from then on are caught.
    LogCapture log;
    std::unique_ptr<Application> app;
};

// Notes what input looked like when its Update ran.
class InputProbe : public Component {
public:
    // The flags latch: a press edge seen in one Update stays noted after later frames have cleared
    // it.
    void Update() override {
        spaceDown = spaceDown || Input::GetKeyDown(engine::Key::Space);
        mouseDown = mouseDown || Input::GetMouseButtonDown(0);
    }
    bool spaceDown = false;
    bool mouseDown = false;
};

TEST_F(SdlInputTest, EventsReachTheSameFramesUpdate) {
    InputProbe& probe = GameObject::Create("Probe").AddComponent<InputProbe>();
    app->RunFrame();
    Push(Key(SDL_KEYDOWN, SDLK_SPACE));
    Push(Mouse(SDL_MOUSEBUTTONDOWN, 100, 10));
    app->RunFrame();
    EXPECT_TRUE(probe.spaceDown);
    EXPECT_TRUE(probe.mouseDown);
    // Window units from the top-left become drawable pixels from the bottom-left (fed straight in, as the
    // shared test X server may move its pointer over a new window).
    SdlInput direct(*app->GetWindow());
    direct.Handle(Mouse(SDL_MOUSEBUTTONUP, 100, 10));
    const float scale = app->GetWindow()->PixelScale();
    // With a pixel scale of 1 and a screen 960 pixels high, (100, 10) becomes (100, 950).
    EXPECT_EQ(Input::MousePosition(),
              Vector2(100 * scale, static_cast<float>(Screen::Height()) - 10 * scale));
    // The release above ended the first press, so the button is pressed again to be held during
    // the next frame.
    direct.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 100, 10));
    // Edges last one frame; held state stays.
    app->RunFrame();
    // No key-up was ever pushed for Space, so only the edge has gone.
    EXPECT_FALSE(Input::GetKeyDown(engine::Key::Space));
    EXPECT_TRUE(Input::GetKey(engine::Key::Space));
    EXPECT_TRUE(Input::GetMouseButton(0));
}

TEST_F(SdlInputTest, KeysFocusTouchAndQuit) {
    Push(Key(SDL_KEYDOWN, SDLK_ESCAPE));
    Push(Key(SDL_KEYDOWN, SDLK_AC_BACK));
    Push(Key(SDL_KEYDOWN, SDLK_a)); // not a key the game knows: ignored
    // SDL gives finger positions as fractions of the window from the top-left, so 0.25 down from
    // the top is 0.75 up from the bottom.
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 7;
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.25f;
    Push(finger);
    app->RunFrame();
    EXPECT_TRUE(Input::GetKeyDown(engine::Key::Escape));
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_NEAR(Input::GetTouch(0).position.x, Screen::Width() * 0.5f, 0.5f);
    EXPECT_NEAR(Input::GetTouch(0).position.y, Screen::Height() * 0.75f, 0.5f);

    // Focus is fed straight in: through the queue, other test windows on a shared X server would add
    // their own focus changes.
    SdlInput direct(*app->GetWindow());
    direct.Handle(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_FALSE(Input::HasFocus());
    direct.Handle(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_TRUE(Input::HasFocus());
    EXPECT_FALSE(Input::QuitRequested());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // Goes through the queue, unlike the focus events, because Run has to meet it while handling
    // its own frames.
    Push(quit);
    // Run stops at the quit request instead of running its frame limit.
    EXPECT_LT(app->Run(1000), 1000);
    EXPECT_TRUE(Input::QuitRequested());
}

TEST_F(SdlInputTest, AGameControllerPlugsInAndItsButtonsArriveAsKeys) {
    // The application is already running, so the pad arrives as a device plugged in later.
    test::VirtualGamepad pad;
    ASSERT_TRUE(pad.Error().empty()) << pad.Error();
    app->RunFrame();
    app->RunFrame();
    EXPECT_TRUE(
        log.Contains(LogLevel::Info, std::string("SdlInput: game controller ") + test::VirtualGamepad::NAME));
    // B and Back both map to Escape, while A has a key of its own.
    const struct {
        SDL_GameControllerButton button;
        engine::Key key;
    } cases[] = {
        {SDL_CONTROLLER_BUTTON_A, engine::Key::GamepadA},
        {SDL_CONTROLLER_BUTTON_B, engine::Key::Escape},
        {SDL_CONTROLLER_BUTTON_BACK, engine::Key::Escape},
        {SDL_CONTROLLER_BUTTON_START, engine::Key::Return},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, engine::Key::Up},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, engine::Key::Down},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, engine::Key::Left},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, engine::Key::Right},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(SDL_GameControllerGetStringForButton(c.button));
        ASSERT_TRUE(pad.Set(c.button, true)) << SDL_GetError();
        app->RunFrame();
        EXPECT_TRUE(Input::GetKeyDown(c.key)) << "a press is the key's press, in the same frame";
        // Each round releases its button before the next begins; Back needs a fresh Escape press
        // right after B has used the same key.
        ASSERT_TRUE(pad.Set(c.button, false));
        app->RunFrame();
        EXPECT_TRUE(Input::GetKeyUp(c.key));
        EXPECT_FALSE(Input::GetKey(c.key));
    }
}

TEST_F(SdlInputTest, ScreenFollowsTheDrawableSize) {
    EXPECT_EQ(Screen::Width(), app->GetWindow()->DrawableWidth());
    EXPECT_EQ(Screen::Height(), app->GetWindow()->DrawableHeight());
    EXPECT_GT(Screen::Height(), Screen::Width()); // portrait by default
    // The size event is pushed by hand, so the test need not wait for the window system to send
    // one. The checks compare with the drawable size and not with 400 x 700, as pixel density or a
    // window manager can make them differ.
    SDL_SetWindowSize(app->GetWindow()->Handle(), 400, 700);
    Push(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED));
    app->RunFrame();
    EXPECT_EQ(Screen::Width(), app->GetWindow()->DrawableWidth());
    EXPECT_EQ(Screen::Height(), app->GetWindow()->DrawableHeight());
}

} // namespace
} // namespace engine
