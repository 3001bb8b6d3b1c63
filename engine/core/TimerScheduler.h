#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace engine {

// Identifies a scheduled call; Cancel is safe after it ran.
struct TimerHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(const TimerHandle&, const TimerHandle&) = default;
};

// Calls functions after a delay, in game time by default (so they wait while time scale is 0). A timer
// bound to an owner is dropped if the owner is destroyed first; deactivating the owner does not stop it.
class TimerScheduler {
public:
    explicit TimerScheduler(const TimeState& time) : m_Time(time) {}

    // Schedules callback once after delay seconds. A looping timer repeats every delay seconds.
    TimerHandle After(float delay, std::function<void()> callback, Object* owner = nullptr,
                      bool useRealTime = false, bool loop = false);
    void Cancel(TimerHandle handle);
    void CancelAll();
    bool IsScheduled(TimerHandle handle) const;
    std::size_t Count() const { return m_Timers.size(); }

    // Runs what is due; called by the runtime once a frame.
    void Tick();

    // The current runtime's scheduler: part of the runtime rather than a registered system, so it is there
    // exactly when Runtime::Current() is (a reference, as that one is).
    static TimerScheduler& Current();

private:
    struct Timer {
        std::uint64_t id;
        double due;
        float interval;
        bool realTime;
        bool loop;
        bool bound;
        Ref<Object> owner;
        std::function<void()> callback;
    };
    std::vector<Timer> m_Timers;
    std::uint64_t m_NextId = 1;
    const TimeState& m_Time;
};

} // namespace engine
