/*
 * Drives the game frame by frame: time is advanced first, then components, systems, routines and
 * timers get their turn, and cleanup comes last. Components enter per-hook lists through Register
 * and wait in a start queue; a frame hook reaches them only once FlushStarts has marked them
 * started. Routines are kept as shared states that Resume runs and StopRoutine tears down.
 * Callbacks may add or remove entries in the middle of a walk, so the walks go by index or over a
 * copy, and Compact closes the gaps once the outermost frame ends. Changes of runtime or system
 * bump s_SystemChanges, which invalidates the answers cached by CurrentSystem.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <bit>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guarded.h"
#include "engine/core/Log.h"
#include "engine/core/MessageRouter.h"
#include "engine/core/RoutineState.h"

namespace engine {
namespace {

Runtime* g_Current = nullptr;
// Every live runtime, oldest first: the current one falls back to the newest survivor when it dies.
std::vector<Runtime*> g_Live;
// Marks a hook for which a component holds no place in m_Hooked, so Unregister leaves that list
// alone.
constexpr std::size_t NO_SLOT = static_cast<std::size_t>(-1);

// Names a component hook for the log: "Spinner.Update on \"Wheel\"".
std::string HookSite(const Component* component, std::string_view hook) {
    if (component == nullptr) {
        return std::string(hook) + " of a component destroyed while it ran";
    }
    return std::string(component->TypeName()) + "." + std::string(hook) + " on \"" + component->Name() + "\"";
}

} // namespace

// The runtime is listed and made current before the scene is built, so code reached from the Scene
// constructor already finds it through Current().
Runtime::Runtime(std::unique_ptr<IClock> clock) : m_Clock(std::move(clock)), m_Timers(m_Time) {
    if (!m_Clock) {
        m_Clock = std::make_unique<SystemClock>();
    }
    m_VirtualClock = dynamic_cast<VirtualClock*>(m_Clock.get());
    // Both readings start equal, so the first frame measures from construction, not from the
    // clock's zero: built at 100.0 and first run at 100.5, it sees 0.5 s.
    m_StartClockSeconds = m_LastClockSeconds = m_Clock->Seconds();
    g_Live.push_back(this);
    g_Current = this;
    ++s_SystemChanges;
    m_Scene = std::make_unique<Scene>();
}

// The order matters: the scene goes first while this runtime is current and its systems are still
// registered, then the remaining routine frames, then the owned systems, newest first.
Runtime::~Runtime() {
    Runtime* previous = g_Current;
    g_Current = this;
    ++s_SystemChanges;
    // Objects die while the scene is still reachable: their OnDestroy may look objects up or create some.
    m_Scene->DestroyAll();
    m_Scene.reset();
    for (const auto& state : m_Routines) {
        if (state->root) {
            state->root.destroy();
            state->root = {};
        }
    }
    m_Routines.clear();
    while (!m_OwnedSystems.empty()) {
        RemoveSystem(m_OwnedSystems.back().get());
        m_OwnedSystems.pop_back();
    }
    std::erase(g_Live, this);
    // With A, B and C live, destroying C while A is current leaves A current; destroying C while C
    // itself is current hands over to B, the newest left.
    g_Current = previous != this ? previous : (g_Live.empty() ? nullptr : g_Live.back());
    ++s_SystemChanges;
}

Runtime& Runtime::Current() {
    return *g_Current;
}
bool Runtime::HasCurrent() {
    return g_Current != nullptr;
}

// Adding a system twice keeps its first position, so its hooks run once per phase.
void Runtime::AddSystem(IRuntimeSystem* system) {
    if (std::find(m_Systems.begin(), m_Systems.end(), system) == m_Systems.end()) {
        m_Systems.push_back(system);
        ++s_SystemChanges;
    }
}

void Runtime::RemoveSystem(IRuntimeSystem* system) {
    if (std::erase(m_Systems, system) > 0) {
        ++s_SystemChanges;
    }
}

template <typename Hook> void Runtime::ForEachSystem(Hook hook) {
    // A hook may add or remove systems: walk a copy, skipping the ones removed meanwhile.
    const std::vector<IRuntimeSystem*> systems = m_Systems;
    for (IRuntimeSystem* system : systems) {
        if (std::find(m_Systems.begin(), m_Systems.end(), system) != m_Systems.end()) {
            hook(*system);
        }
    }
}

// RemoveSystem only takes an owned system out of the hook order; the object itself lives until the
// runtime is destroyed.
IRuntimeSystem& Runtime::AddSystem(std::unique_ptr<IRuntimeSystem> system) {
    IRuntimeSystem& ref = *system;
    m_OwnedSystems.push_back(std::move(system));
    AddSystem(&ref);
    return ref;
}

// Gives the component a slot in the list of each hook whose bit it has: bits 0b101 put it in lists
// 0 and 2. The stored index lets Unregister clear the entry without a search.
void Runtime::Register(Component& component) {
    if (!component.m_WantsFrameHooks || component.m_Registered) {
        return;
    }
    component.m_Registered = true;
    ++m_Registered;
    for (std::size_t hook = 0; hook < m_Hooked.size(); ++hook) {
        if ((component.m_FrameHooks & (1u << hook)) != 0) {
            component.m_Slots[hook] = m_Hooked[hook].size();
            m_Hooked[hook].push_back(&component);
        }
    }
}

void Runtime::Unregister(Component& component) {
    if (!component.m_Registered) {
        return;
    }
    component.m_Registered = false;
    --m_Registered;
    for (std::size_t hook = 0; hook < m_Hooked.size(); ++hook) {
        if (component.m_Slots[hook] != NO_SLOT) {
            // The entry is nulled, not erased, because a pass may be walking this list and the
            // other components' slot indices must stay valid until Compact renumbers them.
            m_Hooked[hook][component.m_Slots[hook]] = nullptr;
            component.m_Slots[hook] = NO_SLOT;
            ++m_FreeSlots;
        }
    }
}

void Runtime::QueueStart(Component& component) {
    if (!component.m_StartQueued) {
        component.m_StartQueued = true;
        m_StartQueue.emplace_back(&component);
    }
}

// Loops until the queue is empty, so a component queued by another one's Start also starts in this
// flush. Each batch is swapped out first, as Start may add to m_StartQueue during the walk.
void Runtime::FlushStarts() {
    while (!m_StartQueue.empty()) {
        std::vector<Ref<Component>> batch;
        std::swap(batch, m_StartQueue);
        for (const Ref<Component>& ref : batch) {
            Component* component = ref.Get();
            if (component == nullptr) {
                continue;
            }
            // Cleared before the checks below, so a component skipped here can be queued again
            // later.
            component->m_StartQueued = false;
            // A component disabled before its first frame starts when it is next enabled.
            if (component->m_Started || !component->m_OnEnableCalled || component->IsPendingDestroy()) {
                continue;
            }
            // Set before the call, so a Start that throws is not run a second time.
            component->m_Started = true;
            // A component's failure is logged and the frame goes on, as an engine does with script errors.
            Guarded([&] { return HookSite(ref.Get(), "Start"); }, [&] { component->Start(); });
        }
    }
}

// The hook bit is turned into a list index by counting its trailing zeros, so bit 4 selects list
// 2. Entries are read by index because a component registered by a hook may make the vector
// reallocate.
template <typename Hook> void Runtime::ForEachStarted(int hookBit, std::string_view hookName, Hook hook) {
    // Components added during the pass wait for the next one; removed ones leave a null slot.
    std::vector<Component*>& hooked =
        m_Hooked[static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(hookBit)))];
    const std::size_t count = hooked.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = hooked[i];
        if (component != nullptr && component->m_Started && component->m_OnEnableCalled) {
            // The slot is cleared when the hook destroyed its own component, so the log never reads a dead
            // one.
            Guarded([&] { return HookSite(hooked[i], hookName); }, [&] { hook(*component); });
        }
    }
}

void Runtime::AdvanceTime() {
    const double now = m_Clock->Seconds();
    // A clock that steps back counts as no time passed, so the deltas are never negative on its
    // account.
    const double real = std::max(0.0, now - m_LastClockSeconds);
    m_LastClockSeconds = now;
    m_Time.realtimeSinceStartup = now - m_StartClockSeconds;
    m_Time.unscaledDeltaTime = static_cast<float>(real);
    m_Time.unscaledTime += real;
    // The cap applies before the time scale and only to game time; unscaled time keeps the full
    // length. A long stall thus adds at most MAXIMUM_DELTA_TIME times the scale to the fixed-step
    // accumulator, which limits the catch-up steps.
    const float clamped = std::min(static_cast<float>(real), Time::MAXIMUM_DELTA_TIME);
    m_Time.deltaTime = clamped * m_Time.timeScale;
    m_Time.time += m_Time.deltaTime;
    m_Time.fixedAccumulator += m_Time.deltaTime;
    ++m_Time.frameCount;
}

void Runtime::Frame() {
    // Restores the current runtime and the nesting depth even when a system's hook throws.
    struct FrameScope {
        Runtime& runtime;
        Runtime* previous = g_Current;
        explicit FrameScope(Runtime& r) : runtime(r) {
            Become(&runtime);
            ++runtime.m_FrameDepth;
        }
        ~FrameScope() {
            --runtime.m_FrameDepth;
            // The previous runtime may have been destroyed during the frame, or there may have
            // been none; in both cases this one stays current.
            const bool alive = std::find(g_Live.begin(), g_Live.end(), previous) != g_Live.end();
            Become(alive ? previous : &runtime);
        }
        static void Become(Runtime* current) {
            // Counting only real changes keeps the CurrentSystem caches valid across frames when
            // the same runtime stays current.
            if (g_Current != current) {
                g_Current = current;
                ++s_SystemChanges;
            }
        }
    } scope(*this);
    AdvanceTime();

    MessageRouter::DeliverPosted();
    ForEachSystem([](IRuntimeSystem& system) { system.OnInput(); });

    // A tiny tolerance so that 0.02 s of game time made of float frame steps still counts as a step.
    constexpr double TOLERANCE = 1e-7;
    // Runs as many whole steps as the accumulated time holds and carries the rest over: with a
    // step of 0.02 s, 0.05 s gives two steps and leaves 0.01 s.
    while (m_Time.fixedAccumulator + TOLERANCE >= Time::FIXED_DELTA_TIME) {
        m_Time.fixedAccumulator -= Time::FIXED_DELTA_TIME;
        m_Time.fixedTime += Time::FIXED_DELTA_TIME;
        m_Time.inFixedStep = true;
        // Flushed in each step, so a component queued during one step can start before the next
        // step's FixedUpdate.
        FlushStarts();
        ForEachStarted(Component::FIXED_UPDATE, "FixedUpdate",
                       [](Component& component) { component.FixedUpdate(); });
        ForEachSystem([](IRuntimeSystem& system) { system.OnFixedStep(Time::FIXED_DELTA_TIME); });
        m_Time.inFixedStep = false;
    }
    // The tolerance can let a step take slightly more than was there, leaving a tiny negative
    // remainder; it is reset to zero.
    m_Time.fixedAccumulator = std::max(0.0, m_Time.fixedAccumulator);

    // Needed again here, since a frame may run no fixed step at all and the last step may have
    // queued new components.
    FlushStarts();
    ForEachStarted(Component::UPDATE, "Update", [](Component& component) { component.Update(); });

    ResumeRoutines(false);
    m_Timers.Tick();
    ForEachSystem([](IRuntimeSystem& system) { system.OnUpdate(); });

    ForEachStarted(Component::LATE_UPDATE, "LateUpdate",
                   [](Component& component) { component.LateUpdate(); });
    ForEachSystem([](IRuntimeSystem& system) { system.OnLateUpdate(); });
    ForEachSystem([](IRuntimeSystem& system) { system.OnRender(); });

    ResumeRoutines(true);
    ForEachSystem([](IRuntimeSystem& system) { system.OnEndOfFrame(); });

    // Comes before Compact, so slots emptied by these destructions are closed up in the same
    // frame.
    m_Scene->DestroyPending();
    // A frame run from inside another (a test stepping from a callback) leaves the lists the outer frame
    // is walking by index alone.
    if (m_FrameDepth == 1) {
        Compact();
    }
}

// On any clock but a virtual one the seconds are ignored and the frame takes whatever time really
// passed.
void Runtime::Step(double seconds) {
    if (m_VirtualClock != nullptr) {
        m_VirtualClock->Advance(seconds);
    }
    Frame();
}

void Runtime::RunFor(double seconds, double frameSeconds) {
    // Rounds to the nearest frame count, as plain truncation could lose one: 0.3 / 0.1 comes out
    // just under 3 in doubles and would give 2. Less than half a frame runs nothing; frameSeconds
    // must be above zero.
    const int frames = static_cast<int>(seconds / frameSeconds + 0.5);
    for (int i = 0; i < frames; ++i) {
        Step(frameSeconds);
    }
}

// Takes the coroutine frame over from the Routine; StopRoutine or the destructor frees it later.
// An empty routine gives nullptr, and the returned state may already be done if the routine ended
// without waiting.
std::shared_ptr<RoutineState> Runtime::StartRoutine(Component& host, Routine routine) {
    Routine::Handle root = routine.Release();
    if (!root) {
        return nullptr;
    }
    auto state = std::make_shared<RoutineState>();
    state->host = Ref<Component>(&host);
    state->hostAddress = &host;
    state->root = root;
    state->current = root;
    root.promise().state = state.get();
    // Listed before the first resume, so StopRoutines called from inside that first run already
    // finds it.
    m_Routines.push_back(state);
    Resume(*state);
    return state;
}

void Runtime::Resume(RoutineState& state) {
    state.running = true;
    // Resumes the routine at current, which can be a nested one, not necessarily the root.
    state.current.resume();
    state.running = false;
    if (state.error) {
        // The stored exception is rethrown inside Guarded so that it is handled like a failing
        // hook; the routine then ends.
        Guarded([&] { return HookSite(state.host.Get(), "routine"); },
                [&] { std::rethrow_exception(state.error); });
        state.error = nullptr;
        state.done = true;
    }
    if (state.done || state.stopped) {
        StopRoutine(state);
    }
}

void Runtime::StopRoutine(RoutineState& state) {
    state.stopped = true;
    m_RoutinesDirty = true;
    // A routine that stops itself (or its host) from inside is torn down once it suspends.
    if (state.running) {
        return;
    }
    state.done = true;
    if (state.root) {
        // The handle is emptied before the destroy, so a stop triggered by destructors in the
        // coroutine frame cannot destroy it twice.
        Routine::Handle root = std::exchange(state.root, {});
        state.current = {};
        root.destroy();
    }
}

void Runtime::StopRoutines(Component& host) {
    for (std::size_t i = 0; i < m_Routines.size(); ++i) {
        const std::shared_ptr<RoutineState> state = m_Routines[i];
        // Compares the plain address, which still matches when the handle to a host being
        // destroyed already reads as null.
        if (state->hostAddress == &host && !state->done) {
            StopRoutine(*state);
        }
    }
}

void Runtime::ResumeRoutines(bool endOfFrame) {
    // Routines started during the pass have just run up to their first wait, so they are left for
    // a later pass.
    const std::size_t count = m_Routines.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::shared_ptr<RoutineState> state = m_Routines[i];
        if (state->done || state->stopped) {
            continue;
        }
        if (!state->host || (state->current && state->current.promise().OwnerDestroyed())) {
            StopRoutine(*state);
            continue;
        }
        const RoutineWait& wait = state->wait;
        // Each pass takes only its own kind: end-of-frame waits in the late one, the others in the
        // early one.
        if ((wait.kind == RoutineWait::Kind::EndOfFrame) != endOfFrame) {
            continue;
        }
        bool ready = false;
        switch (wait.kind) {
        case RoutineWait::Kind::NextFrame:
            ready = static_cast<double>(m_Time.frameCount) >= wait.until;
            break;
        case RoutineWait::Kind::GameSeconds:
            ready = m_Time.time >= wait.until;
            break;
        case RoutineWait::Kind::RealSeconds:
            ready = m_Time.realtimeSinceStartup >= wait.until;
            break;
        case RoutineWait::Kind::Until: {
            bool failed = true;
            Guarded([&] { return HookSite(state->host.Get(), "routine's wait condition"); },
                    [&] {
                        ready = wait.condition();
                        failed = false;
                    });
            // A condition that throws would throw every frame: it ends its routine, as a failure inside does.
            if (failed) {
                StopRoutine(*state);
                continue;
            }
            break;
        }
        case RoutineWait::Kind::EndOfFrame:
            ready = true;
            break;
        }
        if (ready) {
            Resume(*state);
        }
    }
}

void Runtime::Compact() {
    if (m_RoutinesDirty) {
        // Only finished states go; one stopped while still running has its frame alive and must
        // stay listed.
        std::erase_if(m_Routines, [](const auto& state) { return state->done; });
        m_RoutinesDirty = false;
    }
    if (m_FreeSlots > 0) {
        for (std::size_t hook = 0; hook < m_Hooked.size(); ++hook) {
            std::erase(m_Hooked[hook], nullptr);
            for (std::size_t i = 0; i < m_Hooked[hook].size(); ++i) {
                // Erasing shifts the later entries: in [A, null, B], B moves from slot 2 to 1.
                // With a stale index, Unregister would clear the wrong entry.
                m_Hooked[hook][i]->m_Slots[hook] = i;
            }
        }
        m_FreeSlots = 0;
    }
}

} // namespace engine
