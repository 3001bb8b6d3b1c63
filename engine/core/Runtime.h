#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Object.h"
#include "engine/core/RuntimeSystem.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/TimerScheduler.h"

namespace engine {

class Component;
struct RoutineState;

// Owns the scene, the time, routines, timers and the registered systems, and runs frames in this order:
// input → fixed steps (FixedUpdate, then physics) → Update → routines and timers → systems' update
// (tweens) → LateUpdate → render → end-of-frame routines → deferred destruction.
// One runtime is current at a time; components and Time reach it through Current().
class Runtime {
public:
    // Runs on the given clock (a SystemClock when none is given) and becomes current.
    explicit Runtime(std::unique_ptr<IClock> clock = nullptr);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The runtime itself, not a system, so not under the rule of RuntimeSystem.h: a reference, because
    // everything that asks runs inside a runtime's frame or under one made by its owner; HasCurrent()
    // tells code that may run outside one.
    static Runtime& Current();
    static bool HasCurrent();
    // The newest system of type T registered with the current runtime, or nullptr (the rule in
    // RuntimeSystem.h): a second one made for a while takes over until it goes.
    // The answer is kept until a runtime or a system comes or goes, so a lookup per body or per sound costs
    // one compare.
    template <typename T> static T* CurrentSystem() {
        static std::uint64_t s_AskedAt = 0;
        static T* s_Found = nullptr;
        if (s_AskedAt == s_SystemChanges) {
            return s_Found;
        }
        s_Found = nullptr;
        if (HasCurrent()) {
            const std::vector<IRuntimeSystem*>& systems = Current().m_Systems;
            for (auto it = systems.rbegin(); it != systems.rend() && s_Found == nullptr; ++it) {
                s_Found = dynamic_cast<T*>(*it);
            }
        }
        s_AskedAt = s_SystemChanges;
        return s_Found;
    }

    // Runs one frame with the time the clock advanced since the last one.
    void Frame();
    // With a virtual clock: advances it by seconds and runs one frame.
    void Step(double seconds);
    // Runs frames of the given length until seconds of clock time have passed.
    void RunFor(double seconds, double frameSeconds = 1.0 / 60.0);

    Scene& GetScene() { return *m_Scene; }
    TimeState& GetTime() { return m_Time; }
    const TimeState& GetTime() const { return m_Time; }
    IClock& GetClock() { return *m_Clock; }
    // The virtual clock, or nullptr when running on real time.
    VirtualClock* GetVirtualClock() { return m_VirtualClock; }
    TimerScheduler& Timers() { return m_Timers; }

    // Systems are not owned; they must unregister (or outlive the runtime).
    void AddSystem(IRuntimeSystem* system);
    void RemoveSystem(IRuntimeSystem* system);
    // A system the runtime owns (physics): it outlives the scene, so dying components can still reach it.
    IRuntimeSystem& AddSystem(std::unique_ptr<IRuntimeSystem> system);
    // The first registered system of type T, or nullptr.
    template <typename T> T* FindSystem() const {
        for (IRuntimeSystem* system : m_Systems) {
            if (auto* typed = dynamic_cast<T*>(system)) {
                return typed;
            }
        }
        return nullptr;
    }

    // Component bookkeeping, used by GameObject and Component.
    void Register(Component& component);
    void Unregister(Component& component);
    void QueueStart(Component& component);
    std::shared_ptr<RoutineState> StartRoutine(Component& host, class Routine routine);
    void StopRoutine(RoutineState& state);
    void StopRoutines(Component& host);
    std::size_t RoutineCount() const { return m_Routines.size(); }
    std::size_t ComponentCount() const { return m_Registered; }

private:
    void AdvanceTime();
    void FlushStarts();
    template <typename Hook> void ForEachStarted(int hookBit, std::string_view hookName, Hook hook);
    template <typename Hook> void ForEachSystem(Hook hook);
    void ResumeRoutines(bool endOfFrame);
    void Resume(RoutineState& state);
    void Compact();

    // Counts runtimes and systems coming and going (and the current runtime changing), from 1.
    static inline std::uint64_t s_SystemChanges = 1;
    std::unique_ptr<IClock> m_Clock;
    VirtualClock* m_VirtualClock = nullptr;
    double m_LastClockSeconds = 0;
    double m_StartClockSeconds = 0;
    TimeState m_Time;
    std::unique_ptr<Scene> m_Scene;
    TimerScheduler m_Timers;
    std::vector<IRuntimeSystem*> m_Systems;
    std::vector<std::unique_ptr<IRuntimeSystem>> m_OwnedSystems;
    // For each frame hook (Component::FrameHook bit order), the components whose type has it, in the order
    // they woke; a removed one leaves a null slot until the end of the frame.
    std::array<std::vector<Component*>, 3> m_Hooked;
    std::size_t m_Registered = 0;
    std::size_t m_FreeSlots = 0;
    std::vector<Ref<Component>> m_StartQueue;
    std::vector<std::shared_ptr<RoutineState>> m_Routines;
    bool m_RoutinesDirty = false;
    int m_FrameDepth = 0;
};

} // namespace engine
