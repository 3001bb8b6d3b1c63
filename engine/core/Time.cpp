/*
 * Reads the current runtime's time, choosing between frame and fixed-step values where the two
 * differ, and lets callers set the time scale.
 */
#include "engine/core/Time.h"

#include "engine/core/Runtime.h"

namespace engine {

float Time::DeltaTime() {
    const TimeState& time = Runtime::Current().GetTime();
    return time.inFixedStep ? FIXED_DELTA_TIME : time.deltaTime;
}
// Only the scaled readings follow the fixed step; the unscaled ones keep their frame values.
float Time::UnscaledDeltaTime() { return Runtime::Current().GetTime().unscaledDeltaTime; }
double Time::TimeSinceStart() {
    const TimeState& time = Runtime::Current().GetTime();
    return time.inFixedStep ? time.fixedTime : time.time;
}
double Time::UnscaledTime() { return Runtime::Current().GetTime().unscaledTime; }
double Time::RealtimeSinceStartup() { return Runtime::Current().GetTime().realtimeSinceStartup; }
std::int64_t Time::FrameCount() { return Runtime::Current().GetTime().frameCount; }
float Time::TimeScale() { return Runtime::Current().GetTime().timeScale; }
// A negative scale becomes 0: SetTimeScale(-2) stops game time rather than running it backwards.
void Time::SetTimeScale(float scale) { Runtime::Current().GetTime().timeScale = scale < 0 ? 0 : scale; }
std::int64_t Time::UnixMilliseconds() { return Runtime::Current().GetClock().UnixMilliseconds(); }
bool Time::InFixedStep() { return Runtime::Current().GetTime().inFixedStep; }

} // namespace engine
