#pragma once
#include <cstdint>

namespace engine {

// The runtime's time, read through the current runtime. During a physics step DeltaTime is the fixed
// step and TimeSinceStart the fixed-step time, as physics callbacks expect.
class Time {
public:
    static constexpr float FIXED_DELTA_TIME = 0.02f;
    // A frame longer than this (a hitch, a debugger pause) advances game time by this much only.
    static constexpr float MAXIMUM_DELTA_TIME = 1.0f / 3.0f;

    // Scaled seconds of the current frame (or the fixed step inside physics callbacks).
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float FixedDeltaTime() { return FIXED_DELTA_TIME; }
    // Game time since start: scaled, stops at time scale 0.
    static double TimeSinceStart();
    static double UnscaledTime();
    // Real seconds since the runtime started, whatever the time scale or frame clamp.
    static double RealtimeSinceStartup();
    static std::int64_t FrameCount();
    static float TimeScale();
    static void SetTimeScale(float scale);
    // Wall-clock milliseconds since the Unix epoch, from the runtime's clock.
    static std::int64_t UnixMilliseconds();
    static bool InFixedStep();
};

// The state behind Time, owned by a runtime.
struct TimeState {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    double time = 0;
    double unscaledTime = 0;
    double fixedTime = 0;
    double realtimeSinceStartup = 0;
    double fixedAccumulator = 0;
    std::int64_t frameCount = 0;
    float timeScale = 1;
    bool inFixedStep = false;
};

} // namespace engine
