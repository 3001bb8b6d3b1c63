// The game in a real window (under Xvfb in CI): a gamepad's A button and the keyboard's Space kick the
// bottle, each through SDL's own event queue (a virtual game controller, a pushed key press), the level
// screen and the game's rules, as a player's would.
#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <memory>

#include "apps/upright/SpaceKick.h"
#include "engine/app/Application.h"
#include "engine/app/Window.h"
#include "engine/core/Clock.h"
#include "engine/core/Input.h"
#include "engine/core/LogCapture.h"
#include "engine/platform/Paths.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/ui/UITap.h"
#include "game/boot/GameLauncher.h"
#include "game/flow/GameManager.h"
#include "game/flow/PlayerTaps.h"
#include "game/gameplay/BottleControl.h"
#include "game/gameplay/LevelControl.h"
#include "tests/support/TestSupport.h"
#include "tests/support/VirtualGamepad.h"

namespace {

class WindowKickTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!engine::Window::DisplayAvailable()) {
            GTEST_SKIP() << "no display (DISPLAY unset); CI runs this under xvfb-run";
        }
        engine::Input::Reset();
        engine::Paths::SetPersistentDataPath(data.Path());
        engine::PreferencesStore::ResetDefault();
        engine::ApplicationSettings settings;
        settings.window.vsync = false;
        settings.audio.nullDevice = true;
        app = std::make_unique<engine::Application>(settings, std::make_unique<engine::VirtualClock>(0));
        if (app->IsHeadless()) {
            GTEST_SKIP() << "a display is named but no window opens here";
        }
        kick = std::make_unique<SpaceKick>(taps);
        app->GetRuntime().AddSystem(kick.get());
        app->GetRuntime().AddSystem(&taps);
        upright::GameLauncher::Launch("debug");
        launched = true;
    }
    void TearDown() override {
        if (launched) {
            upright::GameLauncher::Shutdown();
            app->GetRuntime().RemoveSystem(&taps);
            app->GetRuntime().RemoveSystem(kick.get());
        }
        app.reset();
        engine::PreferencesStore::ResetDefault();
        engine::Paths::ResetSettings();
        engine::Input::Reset();
    }
    // Frames until the condition holds, at most `frames`; answers whether it held.
    bool RunUntil(const std::function<bool()>& condition, int frames = 600) {
        for (int i = 0; i < frames; ++i) {
            if (condition()) {
                return true;
            }
            // A shared test X server hands the focus around; the game acts on input only while it has it.
            engine::Input::FeedFocus(true);
            app->RunFrame();
        }
        return condition();
    }
    void Frames(int n) {
        RunUntil([] { return false; }, n);
    }
    // Into a built level through the menu's start button, with the bottle standing.
    void StartALevel() {
        ASSERT_TRUE(RunUntil([] { return engine::UITap::FindTappable("btnStart") != nullptr; }))
            << "the menu shows";
        taps.Tap(*engine::UITap::FindTappable("btnStart"));
        ASSERT_TRUE(RunUntil([] {
            return upright::LevelControl::Instance() && upright::LevelControl::Instance()->IsBuilt() &&
                   upright::HudTouchArea() != nullptr;
        })) << "the level is built and its screen takes taps";
        Frames(90); // the bottle settles on its spawn point
        ASSERT_NE(upright::BottleControl::Instance(), nullptr);
        ASSERT_FALSE(upright::BottleControl::Instance()->IsInAir());
    }
    static int Kicks() { return upright::BottleControl::Instance()->Jumps(); }

    engine::test::TempDir data;
    engine::LogCapture log;
    std::unique_ptr<engine::Application> app;
    engine::UITap taps;
    std::unique_ptr<SpaceKick> kick;
    bool launched = false;
};

// One game per process: the game's managers live for the process, as they do in the game.
TEST_F(WindowKickTest, TheGamepadsAButtonAndTheKeyboardsSpaceKick) {
    engine::test::VirtualGamepad pad;
    ASSERT_TRUE(pad.Error().empty()) << pad.Error();
    ASSERT_NO_FATAL_FAILURE(StartALevel());

    const int before = Kicks();
    pad.Set(SDL_CONTROLLER_BUTTON_A, true);
    Frames(2);
    pad.Set(SDL_CONTROLLER_BUTTON_A, false);
    Frames(3);
    EXPECT_EQ(Kicks(), before + 1) << "one press of A, one kick";
    EXPECT_TRUE(upright::BottleControl::Instance()->IsInAir());

    // Space gives the second kick a bottle in the air may take.
    for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event key{};
        key.type = type;
        key.key.keysym.sym = SDLK_SPACE;
        ASSERT_EQ(SDL_PushEvent(&key), 1) << SDL_GetError();
        Frames(2);
    }
    Frames(3);
    EXPECT_EQ(Kicks(), before + 2) << "one press of Space, one kick";
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

} // namespace
