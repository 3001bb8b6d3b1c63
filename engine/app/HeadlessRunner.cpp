/*
 * Steps the runtime on virtual time with null render and audio devices, so a run never sleeps
 * between frames.
 */
#include "engine/app/HeadlessRunner.h"

#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Input.h"
#include "engine/host/DesktopHost.h"
#include "engine/host/Host.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/bullet/MakeBulletBackend.h"
#include "engine/render/NullRenderDevice.h"

namespace engine {

HeadlessRunner::HeadlessRunner(std::int64_t unixMilliseconds) {
    auto clock = unixMilliseconds < 0 ? std::make_unique<VirtualClock>()
                                      : std::make_unique<VirtualClock>(unixMilliseconds);
    // The runtime takes ownership of the clock below; this raw pointer is good only as long as the
    // runtime lives.
    m_Clock = clock.get();
    m_Runtime = std::make_unique<Runtime>(std::move(clock));
    PhysicsWorld::SetBackendMaker(&MakeBulletBackend);
    Host::SetMaker(&MakeDesktopHost);
    m_Services = std::make_unique<EngineServices>(*m_Runtime, std::make_unique<NullRenderDevice>(),
                                                  std::make_unique<NullAudioDevice>());
}

HeadlessRunner::~HeadlessRunner() {
    // The services' destructor uses the runtime, so they go while it still exists.
    m_Services.reset();
}

std::int64_t HeadlessRunner::Run(std::int64_t frames, double seconds) {
    std::int64_t ran = 0;
    const double start = m_Clock->Seconds();
    // The 1e-9 absorbs rounding: sixty steps of 1/60 may add up to just under 1, and without it a
    // one-second run could take a 61st frame.
    while ((frames < 0 || ran < frames) && (seconds < 0 || m_Clock->Seconds() - start < seconds - 1e-9)) {
        if (Input::QuitRequested()) {
            break;
        }
        const int fps = Screen::TargetFrameRate() > 0 ? Screen::TargetFrameRate() : 60;
        Input::BeginFrame();
        m_Runtime->Step(1.0 / fps);
        ++ran;
    }
    return ran;
}

} // namespace engine
