/*
 * Builds scene objects and drives their components through Awake, OnEnable, OnDisable and the
 * queueing of Start. Attaching a component, toggling it or changing the object's active state all
 * end in EnableComponent or DisableComponent, whose per-component flags keep hooks from running
 * twice. Active state flows down the transform tree: each object combines its own flag with its
 * parent's result. Hooks may re-enter this code or destroy things, so flags are set before a hook
 * is called and liveness is checked after it where the object is still needed.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/MessageRouter.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject& GameObject::Create(std::string name, Transform* parent) {
    return Runtime::Current().GetScene().CreateObject(std::move(name), parent);
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    return Runtime::Current().GetScene().Find(nameOrPath);
}

GameObject::GameObject(Scene& scene, std::string name) : m_Scene(&scene) {
    SetName(std::move(name));
    auto transform = std::make_unique<Transform>();
    // Set before Attach, which may enable the transform at once and would otherwise queue it for
    // Start.
    transform->SetWantsFrameHooks(false);
    transform->SetContactCallbacks(ContactCallbacksOf<Transform>());
    m_Transform = transform.get();
    Attach(std::move(transform));
}

GameObject::~GameObject() {
    Component::ListenersChanged();
}

Component& GameObject::Attach(std::unique_ptr<Component> component) {
    Component& ref = *component;
    // The owner must be set before EnableComponent below, because Awake and OnEnable may already
    // use the object.
    ref.m_GameObject = this;
    m_Components.push_back(std::move(component));
    Component::ListenersChanged();
    if (!ref.m_Messages.empty()) {
        MessageRouter::AddReceiver(ref);
    }
    if (m_ActiveInHierarchy && !IsPendingDestroy()) {
        EnableComponent(ref);
    }
    return ref;
}

void GameObject::SetActive(bool active) {
    if (m_ActiveSelf == active) {
        return;
    }
    m_ActiveSelf = active;
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = m_Transform->Parent();
    // An object with its own flag on under an inactive parent gives true && false, so it stays
    // inactive; when the parent turns active, the recursion below computes it again as true.
    const bool active = m_ActiveSelf && (parent == nullptr || parent->GetGameObject().m_ActiveInHierarchy);
    if (active == m_ActiveInHierarchy) {
        return;
    }
    m_ActiveInHierarchy = active;
    // Index loops: a hook may add components or children while we walk. It may even destroy this object
    // at once, so every step checks that it is still alive.
    const Ref<GameObject> self(this);
    for (std::size_t i = 0; i < m_Components.size(); ++i) {
        if (active) {
            EnableComponent(*m_Components[i]);
        } else {
            DisableComponent(*m_Components[i]);
        }
        // A hook may have flipped the state back; the nested call has already brought things in line.
        if (!self || m_ActiveInHierarchy != active) {
            return;
        }
    }
    // Walks a copy of weak references, since hooks may destroy or re-parent children; those gone
    // or moved elsewhere are skipped.
    std::vector<Ref<Transform>> children(m_Transform->Children().begin(), m_Transform->Children().end());
    for (const Ref<Transform>& child : children) {
        if (child && child->Parent() == m_Transform) {
            child->GetGameObject().RefreshActiveInHierarchy();
        }
        if (!self) {
            return;
        }
    }
}

void GameObject::EnableComponent(Component& component) {
    if (!m_ActiveInHierarchy || component.IsPendingDestroy()) {
        return;
    }
    // Awake runs once, on the first activation of the object, even if the component itself is
    // disabled.
    if (!component.m_Awoken) {
        component.m_Awoken = true;
        Runtime::Current().Register(component);
        const Ref<Component> alive(&component);
        component.Awake();
        if (!alive || !m_ActiveInHierarchy) {
            return; // destroyed or deactivated by its own Awake
        }
    }
    // Tested afresh because Awake may have disabled the component, or a nested call may already
    // have run OnEnable.
    if (component.m_Enabled && !component.m_OnEnableCalled && m_ActiveInHierarchy) {
        component.m_OnEnableCalled = true;
        const Ref<Component> alive(&component);
        component.OnEnable();
        if (alive && !component.m_Started && component.m_WantsFrameHooks) {
            Runtime::Current().QueueStart(component);
        }
    }
}

// OnDisable answers an earlier OnEnable, so a component that was not enabled gets neither it nor a
// routine stop.
void GameObject::DisableComponent(Component& component) {
    if (!component.m_OnEnableCalled) {
        return;
    }
    component.m_OnEnableCalled = false;
    Runtime::Current().StopRoutines(component);
    component.OnDisable();
}

GameObject* GameObject::ParentObject() const {
    Transform* parent = m_Transform->Parent();
    return parent ? &parent->GetGameObject() : nullptr;
}

GameObject* GameObject::FindChild(std::string_view nameOrPath) const {
    Transform* found = m_Transform->Find(nameOrPath);
    return found ? &found->GetGameObject() : nullptr;
}

GameObject* GameObject::FindDescendant(std::string_view name) const {
    GameObject* found = nullptr;
    VisitHierarchy(true, [&](const GameObject& object) {
        if (&object != this && object.Name() == name) {
            found = const_cast<GameObject*>(&object);
            return false;
        }
        return true;
    });
    return found;
}

bool GameObject::VisitHierarchy(bool includeInactive,
                                const std::function<bool(const GameObject&)>& visit) const {
    // Returning true skips this inactive subtree yet lets the walk go on to its siblings; false
    // from the visitor ends the whole walk.
    if (!includeInactive && !m_ActiveInHierarchy) {
        return true;
    }
    if (!visit(*this)) {
        return false;
    }
    for (Transform* child : m_Transform->Children()) {
        if (!child->GetGameObject().VisitHierarchy(includeInactive, visit)) {
            return false;
        }
    }
    return true;
}

// Queues the object or component with its scene; a repeated call is dropped once it is pending.
void Destroy(Object* object) {
    if (object == nullptr || object->IsPendingDestroy()) {
        return;
    }
    if (auto* gameObject = dynamic_cast<GameObject*>(object)) {
        gameObject->GetScene().QueueDestroy(*gameObject);
    } else if (auto* component = dynamic_cast<Component*>(object)) {
        if (dynamic_cast<Transform*>(component) != nullptr) {
            Log::Error("Destroying a Transform is not allowed; destroy its object instead");
            return;
        }
        component->GetGameObject().GetScene().QueueDestroy(*component);
    }
}

// Unlike Destroy, this accepts something already pending, and it ignores a Transform without
// logging.
void DestroyImmediate(Object* object) {
    if (object == nullptr) {
        return;
    }
    if (auto* gameObject = dynamic_cast<GameObject*>(object)) {
        gameObject->GetScene().DestroyNow(*gameObject);
    } else if (auto* component = dynamic_cast<Component*>(object)) {
        if (dynamic_cast<Transform*>(component) == nullptr) {
            component->GetGameObject().GetScene().DestroyNow(*component);
        }
    }
}

} // namespace engine
