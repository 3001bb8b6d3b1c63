/*
 * Keeps a flat list of timers and runs the due ones on each Tick, measured against game or real
 * time. After works out an absolute due time on the chosen clock; Tick gathers the ids of due
 * timers, sorts them and looks each one up again before running it, since callbacks may schedule
 * or cancel timers.
 */
#include "engine/core/TimerScheduler.h"

#include <algorithm>

#include "engine/core/Guarded.h"
#include "engine/core/Runtime.h"

namespace engine {

TimerHandle TimerScheduler::After(float delay, std::function<void()> callback, Object* owner,
                                  bool useRealTime, bool loop) {
    const double now = useRealTime ? m_Time.realtimeSinceStartup : m_Time.time;
    Timer timer{m_NextId++,         now + std::max(0.0f, delay), delay, useRealTime, loop, owner != nullptr,
                Ref<Object>(owner), std::move(callback)};
    m_Timers.push_back(std::move(timer));
    return TimerHandle{m_Timers.back().id};
}

void TimerScheduler::Cancel(TimerHandle handle) {
    std::erase_if(m_Timers, [&](const Timer& timer) { return timer.id == handle.id; });
}

void TimerScheduler::CancelAll() {
    m_Timers.clear();
}

bool TimerScheduler::IsScheduled(TimerHandle handle) const {
    return std::any_of(m_Timers.begin(), m_Timers.end(),
                       [&](const Timer& timer) { return timer.id == handle.id; });
}

void TimerScheduler::Tick() {
    // Due timers run in order of due time; ones scheduled by a callback wait for the next tick.
    const auto now = [this](const Timer& timer) {
        return timer.realTime ? m_Time.realtimeSinceStartup : m_Time.time;
    };
    std::vector<std::uint64_t> due;
    for (const Timer& timer : m_Timers) {
        if (timer.due <= now(timer)) {
            due.push_back(timer.id);
        }
    }
    // Stable, so timers with the same due time run in their order in m_Timers.
    std::stable_sort(due.begin(), due.end(), [&](std::uint64_t a, std::uint64_t b) {
        auto find = [&](std::uint64_t id) {
            return std::find_if(m_Timers.begin(), m_Timers.end(), [&](const Timer& t) { return t.id == id; })
                ->due;
        };
        return find(a) < find(b);
    });
    for (std::uint64_t id : due) {
        auto found =
            std::find_if(m_Timers.begin(), m_Timers.end(), [&](const Timer& t) { return t.id == id; });
        if (found == m_Timers.end()) {
            continue; // cancelled by an earlier callback
        }
        if (found->bound && !found->owner) {
            m_Timers.erase(found);
            continue;
        }
        // A copy, because the timer may be erased just below, and the callback may itself call
        // After or Cancel, which can move or remove entries in m_Timers.
        std::function<void()> callback = found->callback;
        // A late loop catches up one run per tick: due at 1.0 with interval 0.5, at time 2.2 it
        // runs once and becomes due at 1.5, so it runs again next tick.
        if (found->loop) {
            // A loop without an interval runs once a tick; this tick's list is fixed, so it cannot spin.
            found->due = found->interval > 0 ? found->due + found->interval : now(*found);
        } else {
            m_Timers.erase(found);
        }
        Guarded("a timer callback", callback);
    }
}

TimerScheduler& TimerScheduler::Current() {
    return Runtime::Current().Timers();
}

} // namespace engine
