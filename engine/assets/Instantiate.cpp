/*
 * Copies a live object tree in two passes. The first walks the source depth first under an
 * inactive root, creating objects and components, while a shared map pairs each source with its
 * copy and a job list collects components to fill. The second runs those jobs field by field, when
 * the map is complete. Placement and activation of the root come last.
 */
#include "engine/assets/Instantiate.h"

#include <string>
#include <typeindex>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

// A component created in the first pass whose fields are still to be filled; the job is dropped if
// copy reads null by then.
struct CopyJob {
    const ComponentType* type;
    const Component* source;
    Ref<Component> copy;
};

void CloneTree(const GameObject& source, GameObject& copy, const GameObject& cloneRoot, CloneMap& map,
               std::vector<CopyJob>& jobs) {
    copy.SetTag(source.Tag());
    copy.SetLayer(source.Layer());
    const Transform& from = source.GetTransform();
    Transform& to = copy.GetTransform();
    to.SetLocalPosition(from.LocalPosition());
    to.SetLocalRotation(from.LocalRotation());
    to.SetLocalScale(from.LocalScale());
    // Both need an entry: an unmapped pointer maps to itself, so a Ref to this Transform would
    // stay on the source.
    map.Add(&source, &copy);
    map.Add(&from, &to);
    for (const auto& component : source.Components()) {
        // The copy already has its own Transform, placed above.
        if (component.get() == &from || component->IsPendingDestroy()) {
            continue;
        }
        const Component& held = *component;
        const ComponentType* type = ComponentRegistry::Find(held);
        if (type == nullptr) {
            Log::Warning("Instantiate: component " + std::string(component->TypeName()) + " on \"" +
                         source.Name() + "\" is not registered and is not copied");
            continue;
        }
        std::unique_ptr<Component> created = type->create();
        created->SetEnabled(component->IsEnabled());
        Component& attached = copy.AddComponent(std::move(created));
        map.Add(component.get(), &attached);
        jobs.push_back({type, component.get(), Ref<Component>(&attached)});
    }
    // A copy of the list, and the clone itself skipped: it may be going under the original.
    const std::vector<Transform*> children = from.Children();
    for (Transform* child : children) {
        const GameObject& childSource = child->GetGameObject();
        // Descending into the clone would keep copying the copies without end.
        if (childSource.IsPendingDestroy() || &childSource == &cloneRoot) {
            continue;
        }
        GameObject& childCopy = GameObject::Create(childSource.Name(), &to);
        // The child's own flag can be set before its components exist because the root above is
        // still inactive.
        childCopy.SetActive(childSource.ActiveSelf());
        CloneTree(childSource, childCopy, cloneRoot, map, jobs);
    }
}

// Without both position and rotation the clone keeps the original's local placement: local (1, 0,
// 0) under an unrotated, unscaled parent at (5, 0, 0) lands at (6, 0, 0).
GameObject* Clone(const GameObject& original, Transform* parent, const Vector3* position,
                  const Quaternion* rotation) {
    GameObject& root = GameObject::Create(original.Name(), parent);
    root.SetActive(false);
    CloneMap map;
    std::vector<CopyJob> jobs;
    CloneTree(original, root, root, map, jobs);
    // Fields are copied once every object exists, so references inside the tree can be mapped.
    for (const auto& job : jobs) {
        Component* copy = job.copy.Get();
        if (copy == nullptr) {
            continue;
        }
        for (const auto& field : job.type->fields) {
            // A field that cannot be copied keeps the value its component was created with.
            if (field.copy) {
                field.copy(*job.source, *copy, map);
            }
        }
    }
    if (position != nullptr && rotation != nullptr) {
        root.GetTransform().SetPositionAndRotation(*position, *rotation);
    }
    root.SetActive(original.ActiveSelf());
    return &root;
}

} // namespace

GameObject* Instantiate(const GameObject& original, Transform* parent) {
    return Clone(original, parent, nullptr, nullptr);
}

GameObject* Instantiate(const GameObject& original, Transform* parent, const Vector3& position,
                        const Quaternion& rotation) {
    return Clone(original, parent, &position, &rotation);
}

} // namespace engine
