#pragma once
#include <functional>
#include <memory>

#include "engine/app/PlatformPump.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"
#include "engine/render/RenderSystem.h"

namespace engine {

// Runs the runtime without a window on a virtual clock, one frame per 1/target-frame-rate of virtual time.
class HeadlessRunner {
public:
    // The virtual wall clock starts at unixMilliseconds (now, when negative).
    explicit HeadlessRunner(std::int64_t unixMilliseconds = -1);

    Runtime& GetRuntime() { return *m_Runtime; }
    VirtualClock& GetClock() { return *m_Clock; }
    // Sounds play on the null audio device: headless runs make no noise.
    AudioSystem& GetAudio() { return *m_Audio; }
    // Frames are collected and counted on the null render device (which also registers the texture,
    // material and atlas loaders).
    RenderSystem& GetRenderSystem() { return *m_Render; }

    // Runs frames until either limit is reached (a negative limit is no limit) or a quit is requested.
    // Returns the number of frames run.
    std::int64_t Run(std::int64_t frames, double seconds);

private:
    VirtualClock* m_Clock;
    std::unique_ptr<Runtime> m_Runtime;
    PlatformPump m_Pump;
    std::unique_ptr<AudioSystem> m_Audio; // after the runtime: it leaves the runtime when destroyed
    std::unique_ptr<RenderSystem> m_Render;
};

} // namespace engine
