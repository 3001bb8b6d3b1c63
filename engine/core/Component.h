#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collision;
class Collider;

// Something attached to one scene object, driven by the runtime through its lifecycle hooks:
// Awake (created) → OnEnable → Start (before its first frame or physics step) → FixedUpdate / Update /
// LateUpdate → OnDisable → OnDestroy. Hooks run only while the component is enabled and its object is
// active in the hierarchy.
class Component : public Object {
public:
    ~Component() override;

    GameObject& GetGameObject() const { return *m_GameObject; }
    Transform& GetTransform() const;
    const std::string& Name() const;

    // Enabled by default. A disabled component gets no per-step hooks and its routines stop.
    bool IsEnabled() const { return m_Enabled; }
    void SetEnabled(bool enabled);
    // Enabled, awake, and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // Component lookups on the owning object, as on GameObject.
    template <typename T> T* GetComponent() const;

    // Routines hosted by this component stop when it is disabled or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // A name that templates and messages know this component type by.
    virtual std::string_view TypeName() const { return "Component"; }

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Contact and trigger hooks, called by the physics layer after a step.
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}

    // Methods that a text message may call by name (see MessageRouter).
    using MessageHandler = std::function<void(const std::string&)>;
    bool HandleMessage(const std::string& method, const std::string& argument);

    // Runtime bookkeeping.
    bool HasAwoken() const { return m_Awoken; }
    bool HasStarted() const { return m_Started; }

protected:
    Component();
    // Components without per-step hooks (transforms, colliders, renderers) say so to stay off the
    // runtime's per-frame lists.
    void SetWantsFrameHooks(bool wants) { m_WantsFrameHooks = wants; }
    // Registers a method callable by name from MessageRouter::Send.
    void RegisterMessage(std::string method, MessageHandler handler);

private:
    friend class GameObject;
    friend class Runtime;
    friend class Scene;

    GameObject* m_GameObject = nullptr;
    bool m_Enabled = true;
    bool m_Awoken = false;
    bool m_Started = false;
    bool m_StartQueued = false;
    bool m_OnEnableCalled = false;
    bool m_WantsFrameHooks = true;
    std::size_t m_Slot = static_cast<std::size_t>(-1);
    std::unordered_map<std::string, MessageHandler> m_Messages;
};

} // namespace engine

#include "engine/core/GameObject.h"

namespace engine {
template <typename T> T* Component::GetComponent() const { return m_GameObject->GetComponent<T>(); }
} // namespace engine
