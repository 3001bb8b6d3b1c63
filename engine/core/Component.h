#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>

#include "engine/core/ComponentCast.h"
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
    // A small number naming this component's concrete class, for lookups by type (ComponentCast).
    std::uint32_t ConcreteTypeIndex() const {
        if (m_TypeIndex == NO_TYPE_INDEX) {
            m_TypeIndex = detail::ConcreteTypeIndex(std::type_index(typeid(*this)));
        }
        return m_TypeIndex;
    }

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
    bool WantsFrameHooks() const { return m_WantsFrameHooks; }
    bool HasAwoken() const { return m_Awoken; }
    bool HasStarted() const { return m_Started; }

    // The contact callbacks this component's type overrides, one ContactCallback bit each; contact
    // dispatch skips the rest, which do nothing. AddComponent<T> and the registry's factories set it from
    // T (ContactCallbacksOf); a component made any other way counts as having all of them.
    enum ContactCallback : std::uint8_t {
        COLLISION_ENTER = 1 << 0,
        COLLISION_STAY = 1 << 1,
        COLLISION_EXIT = 1 << 2,
        TRIGGER_ENTER = 1 << 3,
        TRIGGER_STAY = 1 << 4,
        TRIGGER_EXIT = 1 << 5,
        ALL_CONTACT_CALLBACKS = 0x3f,
    };
    std::uint8_t ContactCallbacks() const { return m_ContactCallbacks; }
    void SetContactCallbacks(std::uint8_t callbacks) {
        m_ContactCallbacks = callbacks;
        ++s_ListenerChanges;
    }
    // Counts the changes to who may hear contacts anywhere (a component attached or removed, an object
    // gone or re-parented, callbacks set, a body or collider joining or leaving physics), so contact
    // dispatch can keep what it found out about a pair until one happens.
    static std::uint64_t ListenerChanges() { return s_ListenerChanges; }
    static void ListenersChanged() { ++s_ListenerChanges; }

    // The per-frame hooks this component's type overrides, one FrameHook bit each; the runtime's frame
    // walks only the components that have each one. Set like the contact callbacks (FrameHooksOf), before
    // the component is attached; a component made any other way has all three.
    enum FrameHook : std::uint8_t {
        FIXED_UPDATE = 1 << 0,
        UPDATE = 1 << 1,
        LATE_UPDATE = 1 << 2,
        ALL_FRAME_HOOKS = 0x7,
    };
    std::uint8_t FrameHooks() const { return m_FrameHooks; }
    void SetFrameHooks(std::uint8_t hooks) { m_FrameHooks = hooks; }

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
    std::uint8_t m_ContactCallbacks = ALL_CONTACT_CALLBACKS;
    std::uint8_t m_FrameHooks = ALL_FRAME_HOOKS;
    bool m_Registered = false;
    static inline std::uint64_t s_ListenerChanges = 1;
    // Where the runtime lists it for each frame hook (FrameHook bit order), or -1.
    std::array<std::size_t, 3> m_Slots{static_cast<std::size_t>(-1), static_cast<std::size_t>(-1),
                                       static_cast<std::size_t>(-1)};
    static constexpr std::uint32_t NO_TYPE_INDEX = ~std::uint32_t{0};
    mutable std::uint32_t m_TypeIndex = NO_TYPE_INDEX;
    std::unordered_map<std::string, MessageHandler> m_Messages;
};

} // namespace engine

#include "engine/core/GameObject.h"

namespace engine {
template <typename T> T* Component::GetComponent() const {
    return m_GameObject->GetComponent<T>();
}
inline Transform& Component::GetTransform() const {
    return m_GameObject->GetTransform();
}

namespace detail {
// Whether T (or a class between it and Component) declares the callback: &T::NAME then names another
// class's member, or is out of reach because the override is not public.
#define UPRIGHT_DECLARES_CALLBACK(NAME, ARGUMENT)                                                            \
    template <typename T> constexpr bool Declares##NAME() {                                                  \
        if constexpr (requires { &T::NAME; }) {                                                              \
            return !std::is_same_v<decltype(&T::NAME), void (Component::*)(ARGUMENT)>;                       \
        } else {                                                                                             \
            return true;                                                                                     \
        }                                                                                                    \
    }
UPRIGHT_DECLARES_CALLBACK(OnCollisionEnter, const Collision&)
UPRIGHT_DECLARES_CALLBACK(OnCollisionStay, const Collision&)
UPRIGHT_DECLARES_CALLBACK(OnCollisionExit, const Collision&)
UPRIGHT_DECLARES_CALLBACK(OnTriggerEnter, Collider&)
UPRIGHT_DECLARES_CALLBACK(OnTriggerStay, Collider&)
UPRIGHT_DECLARES_CALLBACK(OnTriggerExit, Collider&)
UPRIGHT_DECLARES_CALLBACK(FixedUpdate, )
UPRIGHT_DECLARES_CALLBACK(Update, )
UPRIGHT_DECLARES_CALLBACK(LateUpdate, )
#undef UPRIGHT_DECLARES_CALLBACK
} // namespace detail

// The contact callbacks component type T overrides, as Component::ContactCallback bits.
template <typename T> constexpr std::uint8_t ContactCallbacksOf() {
    return (detail::DeclaresOnCollisionEnter<T>() ? Component::COLLISION_ENTER : 0) |
           (detail::DeclaresOnCollisionStay<T>() ? Component::COLLISION_STAY : 0) |
           (detail::DeclaresOnCollisionExit<T>() ? Component::COLLISION_EXIT : 0) |
           (detail::DeclaresOnTriggerEnter<T>() ? Component::TRIGGER_ENTER : 0) |
           (detail::DeclaresOnTriggerStay<T>() ? Component::TRIGGER_STAY : 0) |
           (detail::DeclaresOnTriggerExit<T>() ? Component::TRIGGER_EXIT : 0);
}

// The per-frame hooks component type T overrides, as Component::FrameHook bits.
template <typename T> constexpr std::uint8_t FrameHooksOf() {
    return (detail::DeclaresFixedUpdate<T>() ? Component::FIXED_UPDATE : 0) |
           (detail::DeclaresUpdate<T>() ? Component::UPDATE : 0) |
           (detail::DeclaresLateUpdate<T>() ? Component::LATE_UPDATE : 0);
}
} // namespace engine
