#pragma once
#include <cstdint>
#include <memory>

#include "engine/app/AudioDeviceChoice.h"
#include "engine/app/EngineServices.h"
#include "engine/app/Window.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"

namespace engine {

class SdlInput;

struct ApplicationSettings {
    WindowSettings window;
    // Draw nothing and open no window (the null device counts draw calls). Also chosen when the
    // environment has UPRIGHT_NULL_RENDER=1, or when no window can be opened.
    bool nullRender = false;
    // The audio device: OpenAL, or the null device when asked (or UPRIGHT_NULL_AUDIO=1) or none opens.
    AudioSettings audio;
};

// The windowed game: owns the window, the runtime and its systems (SDL input, platform and host signal
// pumps, the UI, audio, and rendering: GL, or null without a display), and runs frames at
// Screen::TargetFrameRate on the real clock until a quit is requested.
class Application {
public:
    // clock: the runtime's clock (a SystemClock when null; tests pass a VirtualClock).
    explicit Application(const ApplicationSettings& settings, std::unique_ptr<IClock> clock = nullptr);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // True when UPRIGHT_NULL_RENDER is set to 1 in the environment.
    static bool NullRenderFromEnvironment();

    Runtime& GetRuntime() { return *m_Runtime; }
    RenderSystem& GetRenderSystem() { return m_Services->Render(); }
    AudioSystem& GetAudio() { return m_Services->Audio(); }
    UISystem& GetUISystem() { return m_Services->UI(); }
    TweenManager& GetTweens() { return m_Services->Tweens(); }
    // nullptr when running with the null device.
    Window* GetWindow() { return m_Window.get(); }
    bool IsHeadless() const { return m_Window == nullptr; }

    // Runs one frame (input, the runtime's phases, render) and presents it.
    void RunFrame();
    // Runs frames, paced to the target frame rate, until a quit is requested or maxFrames ran (negative:
    // no limit). Returns the number of frames run.
    std::int64_t Run(std::int64_t maxFrames = -1);

private:
    std::unique_ptr<Window> m_Window;
    std::unique_ptr<Runtime> m_Runtime;
    // SDL input joins the runtime first, so each frame starts with this frame's events.
    std::unique_ptr<SdlInput> m_Input;
    std::unique_ptr<EngineServices> m_Services;
};

} // namespace engine
