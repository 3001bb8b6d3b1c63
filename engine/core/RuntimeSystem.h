#pragma once

namespace engine {

// A service that the runtime drives at fixed points of each frame (physics, tweens, rendering, audio).
// Registered with Runtime::AddSystem; hooks run in registration order.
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
