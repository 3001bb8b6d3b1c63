#pragma once

namespace engine {

// A service that the runtime drives at fixed points of each frame (physics, tweens, rendering, audio).
// Registered with Runtime::AddSystem; hooks run in registration order.
//
// The one rule for reaching a system: X::Current() is the newest X registered with the current runtime, or
// nullptr when that runtime has none or no runtime is current (Runtime::CurrentSystem<X>()). Current()
// never makes one: the runtime's owner makes its systems (EngineServices in the programs, the fixtures in
// tests). The one maker on demand is PhysicsWorld::Ensure(), used by bodies and colliders, which cannot
// exist without a world; it makes the world over the backend the program chose (SetBackendMaker). The UI's
// EventSystem, a component, follows the same rule for the event systems in the current runtime's scene.
// Process-wide services that are no runtime's system (Host, made over the maker the program chose, and
// NetworkReachability) say so in their headers.
class IRuntimeSystem {
public:
    virtual ~IRuntimeSystem() = default;
    // First phase: input and messages from outside.
    virtual void OnInput() {}
    // After the components' FixedUpdate of one fixed step: simulate the step and report contacts.
    virtual void OnFixedStep(float /*step*/) {}
    // After Update, routines and timers: tweens and other per-frame animation.
    virtual void OnUpdate() {}
    // After LateUpdate.
    virtual void OnLateUpdate() {}
    virtual void OnRender() {}
    // Last, after end-of-frame routines and before deferred destruction.
    virtual void OnEndOfFrame() {}
};

} // namespace engine
