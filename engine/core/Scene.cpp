/*
 * Creates, finds and destroys the objects of a scene: m_Objects owns them, while m_Roots and the
 * child lists hold plain pointers for the hierarchy. QueueDestroy marks a target and records a
 * handle, and DestroyPending later passes what is still alive to DestroyNow. DestroyNow runs the
 * callbacks while the tree is still linked, then detaches it and frees it through Remove. Those
 * callbacks can re-enter the scene, so handles, copies and repeated checks guard the steps around
 * them.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guarded.h"
#include "engine/core/Runtime.h"

namespace engine {

struct Scene::PendingQueue {
    std::vector<Ref<GameObject>> objects;
    std::vector<Ref<Component>> components;
};

Scene::Scene() : m_Pending(std::make_unique<PendingQueue>()) {}

Scene::~Scene() {
    DestroyAll();
}

void Scene::DestroyAll() {
    // Children die with their parents; tear down from the roots so OnDestroy sees an intact hierarchy.
    // Objects an OnDestroy creates meanwhile are born dying, so they never wake and cannot spawn more.
    const bool outer = !m_TearingDown;
    m_TearingDown = true;
    while (!m_Roots.empty()) {
        DestroyNow(m_Roots.back()->GetGameObject());
    }
    if (outer) {
        m_TearingDown = false;
    }
}

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
    std::unique_ptr<GameObject> object(new GameObject(*this, std::move(name)));
    GameObject& ref = *object;
    // An object born in a teardown is still stored and linked below, so DestroyAll's loop or its
    // parent's destruction frees it.
    if (m_TearingDown) {
        ref.MarkPendingDestroy();
        ref.m_ActiveSelf = false;
    }
    ref.m_SceneIndex = m_Objects.size();
    m_Objects.push_back(std::move(object));
    if (parent != nullptr) {
        ref.m_Transform->m_Parent = parent;
        parent->m_Children.push_back(ref.m_Transform);
    } else {
        m_Roots.push_back(ref.m_Transform);
    }
    ref.RefreshActiveInHierarchy();
    return ref;
}

GameObject* Scene::Find(std::string_view nameOrPath, bool includeInactive) const {
    const std::size_t slash = nameOrPath.find('/');
    // For "Root/Arm/Hand" the root name is "Root" and FindChild gets "Arm/Hand". A root that
    // matches by name but lacks the rest does not end the search, so a later root of the same name
    // can still answer.
    if (slash != std::string_view::npos) {
        const std::string_view rootName = nameOrPath.substr(0, slash);
        for (Transform* root : m_Roots) {
            GameObject& object = root->GetGameObject();
            if (object.Name() != rootName) {
                continue;
            }
            const std::string_view rest = nameOrPath.substr(slash + 1);
            // A trailing slash names the root itself.
            GameObject* found = rest.empty() ? &object : object.FindChild(rest);
            if (found != nullptr && (includeInactive || found->ActiveInHierarchy())) {
                return found;
            }
        }
        return nullptr;
    }
    GameObject* found = nullptr;
    for (Transform* root : m_Roots) {
        root->GetGameObject().VisitHierarchy(includeInactive, [&](const GameObject& object) {
            if (object.Name() == nameOrPath && !object.IsPendingDestroy()) {
                found = const_cast<GameObject*>(&object);
                return false;
            }
            return true;
        });
        if (found != nullptr) {
            return found;
        }
    }
    return nullptr;
}

void Scene::KeepOnUnload(GameObject& object) {
    // The flag goes on the root because Unload looks at nothing else, so keeping a nested object
    // keeps its whole tree.
    Transform* root = object.GetTransform().Root();
    root->GetGameObject().m_KeepOnUnload = true;
}

void Scene::Unload() {
    // DestroyNow erases the root from m_Roots, so the loop walks a copy.
    const std::vector<Transform*> roots = m_Roots;
    for (Transform* root : roots) {
        if (!root->GetGameObject().m_KeepOnUnload) {
            DestroyNow(root->GetGameObject());
        }
    }
}

void Scene::QueueDestroy(GameObject& object) {
    // The mark makes a second request a no-op, so a target is not queued twice.
    if (object.IsPendingDestroy()) {
        return;
    }
    object.MarkPendingDestroy();
    m_Pending->objects.emplace_back(&object);
}

void Scene::QueueDestroy(Component& component) {
    if (component.IsPendingDestroy()) {
        return;
    }
    component.MarkPendingDestroy();
    m_Pending->components.emplace_back(&component);
}

void Scene::DestroyPending() {
    // OnDestroy may ask for more destruction; keep going until nothing is left.
    while (!m_Pending->objects.empty() || !m_Pending->components.empty()) {
        // Swapping empties the queue before any callback runs, so new requests land in m_Pending
        // and wait for the next pass instead of growing the vectors being walked.
        PendingQueue batch;
        std::swap(batch.objects, m_Pending->objects);
        std::swap(batch.components, m_Pending->components);
        // Components go first: freeing their object first would turn their handles null and skip
        // this step.
        for (const Ref<Component>& component : batch.components) {
            if (Component* alive = component.Get()) {
                DestroyNow(*alive);
            }
        }
        for (const Ref<GameObject>& object : batch.objects) {
            if (GameObject* alive = object.Get()) {
                DestroyNow(*alive);
            }
        }
    }
}

namespace {

void CollectTree(GameObject& object, std::vector<GameObject*>& out) {
    out.push_back(&object);
    for (Transform* child : object.GetTransform().Children()) {
        CollectTree(child->GetGameObject(), out);
    }
}

void CallOnDestroy(Component& component) {
    if (component.HasAwoken()) {
        Guarded(
            [&] { return std::string(component.TypeName()) + ".OnDestroy on \"" + component.Name() + "\""; },
            [&] { component.OnDestroy(); });
    }
}

} // namespace

void Scene::DestroyNow(GameObject& object) {
    // OnDisable or OnDestroy may destroy this same object; the handle then reads null and the rest
    // is skipped.
    Ref<GameObject> guard(&object);
    object.MarkPendingDestroy();
    // Disable the whole tree first (OnDisable, routines stop), then OnDestroy, children before parents.
    object.m_ActiveSelf = false;
    object.RefreshActiveInHierarchy();
    if (!guard) {
        return;
    }
    std::vector<GameObject*> tree;
    CollectTree(object, tree);
    std::vector<Ref<GameObject>> refs(tree.begin(), tree.end());
    // Reversing the parent-first list puts descendants ahead of ancestors: A, B, D, C (D under B)
    // is visited as C, D, B, A.
    for (auto it = refs.rbegin(); it != refs.rend(); ++it) {
        if (GameObject* node = it->Get()) {
            node->MarkPendingDestroy();
            for (std::size_t i = 0; i < node->m_Components.size(); ++i) {
                CallOnDestroy(*node->m_Components[i]);
            }
        }
    }
    if (!guard) {
        return;
    }
    // Detach from the parent, then free children before parents.
    std::erase(object.GetTransform().SiblingList(), &object.GetTransform());
    // Cleared only after the erase above, because SiblingList picks the list by m_Parent.
    object.m_Transform->m_Parent = nullptr;
    object.m_Transform->MarkChanged();
    // Collected afresh, since OnDestroy may have added or removed descendants and the first list's
    // pointers may be stale.
    tree.clear();
    CollectTree(object, tree);
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        Remove(**it);
    }
}

void Scene::DestroyNow(Component& component) {
    GameObject& owner = component.GetGameObject();
    component.MarkPendingDestroy();
    owner.DisableComponent(component);
    CallOnDestroy(component);
    if (Runtime::HasCurrent()) {
        Runtime::Current().Unregister(component);
    }
    auto& components = owner.m_Components;
    const auto found = std::find_if(components.begin(), components.end(),
                                    [&](const auto& candidate) { return candidate.get() == &component; });
    if (found != components.end()) {
        components.erase(found);
        Component::ListenersChanged();
    }
}

void Scene::Remove(GameObject& object) {
    if (Runtime::HasCurrent()) {
        for (const auto& component : object.m_Components) {
            Runtime::Current().Unregister(*component);
            Runtime::Current().StopRoutines(*component);
        }
    }
    const std::size_t index = object.m_SceneIndex;
    // Frees only when the slot really holds this object; a stale index must not take out another
    // one.
    if (index >= m_Objects.size() || m_Objects[index].get() != &object) {
        return;
    }
    std::unique_ptr<GameObject> owned = std::move(m_Objects[index]);
    // The last object fills the gap, so removal moves one entry instead of shifting the rest:
    // taking slot 1 of 5 moves slot 4 to slot 1 and updates its index. m_Objects therefore does
    // not keep creation order.
    if (index + 1 != m_Objects.size()) {
        m_Objects[index] = std::move(m_Objects.back());
        m_Objects[index]->m_SceneIndex = index;
    }
    m_Objects.pop_back();
    // owned goes out of scope here: components and the object die, and their handles read null.
}

} // namespace engine
