/*
 * Puts the windowed program together and drives its frames. Construction picks a window or none,
 * then sets up the runtime, the physics and host makers, input and the services; destruction runs
 * so that whatever points at something goes before it. Run calls RunFrame in a loop and sleeps
 * between frames to hold the target rate.
 */
#include "engine/app/Application.h"

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "engine/app/SdlInput.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/host/DesktopHost.h"
#include "engine/host/Host.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/bullet/MakeBulletBackend.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/gl/MakeGlRenderDevice.h"

namespace engine {

// Exactly "1" counts: an unset variable or a value such as "true" leaves the choice to the
// settings.
bool Application::NullRenderFromEnvironment() {
    const char* value = std::getenv("UPRIGHT_NULL_RENDER");
    return value && std::string(value) == "1";
}

// A missing window is not an error: m_Window stays null, and that null then means no SDL input and
// no presenting.
Application::Application(const ApplicationSettings& settings, std::unique_ptr<IClock> clock) {
    const bool wantNull = settings.nullRender || NullRenderFromEnvironment();
    if (!wantNull) {
        m_Window = Window::Create(settings.window);
        if (!m_Window) {
            Log::Warning("Application: no window; running with the null renderer");
        }
    }
    m_Runtime = std::make_unique<Runtime>(std::move(clock));
    PhysicsWorld::SetBackendMaker(&MakeBulletBackend);
    Host::SetMaker(&MakeDesktopHost);
    std::unique_ptr<IRenderDevice> device;
    if (m_Window) {
        device = gl::MakeGlRenderDevice(m_Window->IsEs());
        // The window stays open in this case, so input is still read and RunFrame still presents.
        if (!device) {
            Log::Error("Application: the GL renderer failed to start; drawing with the null renderer");
            device = std::make_unique<NullRenderDevice>();
        }
        m_Input = std::make_unique<SdlInput>(*m_Window);
        m_Runtime->AddSystem(m_Input.get());
    } else {
        device = std::make_unique<NullRenderDevice>();
    }
    Log::Info(std::string("Application: renderer ") + std::string(device->Name()));
    m_Services =
        std::make_unique<EngineServices>(*m_Runtime, std::move(device), OpenAudioDevice(settings.audio));
}

Application::~Application() {
    // Scene objects go while the GL context and the systems they talk to still exist.
    m_Services.reset();
    if (m_Input) {
        m_Runtime->RemoveSystem(m_Input.get());
    }
    m_Input.reset();
    m_Runtime.reset();
    m_Window.reset();
}

void Application::RunFrame() {
    if (!m_Input) {
        // Headless frames still start with a fresh input frame.
        Input::BeginFrame();
    }
    m_Runtime->Frame();
    if (m_Window) {
        m_Window->Present();
    }
}

std::int64_t Application::Run(std::int64_t maxFrames) {
    using Clock = std::chrono::steady_clock;
    std::int64_t frames = 0;
    auto next = Clock::now();
    while ((maxFrames < 0 || frames < maxFrames) && !Input::QuitRequested()) {
        RunFrame();
        ++frames;
        // Vsync usually paces us already; this keeps the rate when it does not (Xvfb, vsync off, headless).
        const int fps = Screen::TargetFrameRate() > 0 ? Screen::TargetFrameRate() : 60;
        // Each deadline is the last one plus a period (16,666,666 ns at 60 fps), so small
        // oversleeps do not add up. A frame up to 250 ms late skips the sleep, and the next ones
        // run back to back until the deadlines are met again.
        next += std::chrono::nanoseconds(1'000'000'000LL / fps);
        const auto now = Clock::now();
        if (next > now) {
            std::this_thread::sleep_until(next);
        } else if (now - next > std::chrono::milliseconds(250)) {
            next = now; // fell far behind (a breakpoint, a slow load): do not rush to catch up
        }
    }
    return frames;
}

} // namespace engine
