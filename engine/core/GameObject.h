#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/ComponentCast.h"
#include "engine/core/Object.h"

namespace engine {

class Component;
class Transform;
class Scene;
// The contact callbacks a component type overrides (Component.h).
template <typename T> constexpr std::uint8_t ContactCallbacksOf();
template <typename T> constexpr std::uint8_t FrameHooksOf();

// A node of the scene: name, tag, layer, an active flag, a transform with parent and ordered children,
// and the components attached to it. The scene owns it; others hold Ref<GameObject>.
class GameObject : public Object {
public:
    // Creates an active object at the root of the current runtime's scene (or under parent).
    static GameObject& Create(std::string name, Transform* parent = nullptr);
    // Finds an active object by name, or by a path of names "Root/Child/Grandchild", in the current scene.
    static GameObject* Find(std::string_view nameOrPath);

    ~GameObject() override;

    Transform& GetTransform() const { return *m_Transform; }
    Scene& GetScene() const { return *m_Scene; }

    const std::string& Tag() const { return m_Tag; }
    void SetTag(std::string tag) { m_Tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_Tag == tag; }
    // Layer index, see Layers.
    int Layer() const { return m_Layer; }
    void SetLayer(int layer) {
        s_LayerChanges += layer != m_Layer ? 1 : 0;
        m_Layer = layer;
    }
    // Counts layer changes of every object, so physics can tell in one look that none happened.
    static std::uint64_t LayerChanges() { return s_LayerChanges; }

    bool ActiveSelf() const { return m_ActiveSelf; }
    bool ActiveInHierarchy() const { return m_ActiveInHierarchy; }
    // Activating wakes and enables components down the hierarchy; deactivating disables them and stops
    // their routines.
    void SetActive(bool active);
    // Whether this root survives scene unloads (Scene::KeepOnUnload).
    bool IsKeptOnUnload() const { return m_KeepOnUnload; }

    // Attaches a new component; it wakes and enables at once when this object is active in the hierarchy.
    template <typename T, typename... Args> T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        component->SetContactCallbacks(ContactCallbacksOf<T>());
        component->SetFrameHooks(FrameHooksOf<T>());
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    // Attaches an already built component (used by templates, which build components by type name).
    Component& AddComponent(std::unique_ptr<Component> component) { return Attach(std::move(component)); }

    // The first component of type T on this object, or nullptr. Components pending destruction still count.
    template <typename T> T* GetComponent() const {
        for (const auto& component : m_Components) {
            if (auto* typed = ComponentCast<T>(component.get())) {
                return typed;
            }
        }
        return nullptr;
    }
    template <typename T> std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& component : m_Components) {
            if (auto* typed = ComponentCast<T>(component.get())) {
                found.push_back(typed);
            }
        }
        return found;
    }
    // Depth first through this object and its descendants; inactive objects are skipped unless asked for.
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitHierarchy(includeInactive, [&](const GameObject& object) {
            found = object.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        VisitHierarchy(includeInactive, [&](const GameObject& object) {
            for (T* component : object.GetComponents<T>()) {
                found.push_back(component);
            }
            return true;
        });
        return found;
    }
    // This object, then its ancestors.
    template <typename T> T* GetComponentInParent(bool includeInactive = false) const {
        for (const GameObject* object = this; object != nullptr; object = object->ParentObject()) {
            if (includeInactive || object->ActiveInHierarchy()) {
                if (T* found = object->GetComponent<T>()) {
                    return found;
                }
            }
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return m_Components; }

    GameObject* ParentObject() const;
    // A descendant by name or by a relative path "Child/Grandchild", active or not.
    GameObject* FindChild(std::string_view nameOrPath) const;
    // The first descendant with this name at any depth, active or not.
    GameObject* FindDescendant(std::string_view name) const;

    // Calls visit for this object and its descendants, depth first, while it returns true.
    bool VisitHierarchy(bool includeInactive, const std::function<bool(const GameObject&)>& visit) const;

private:
    friend class Scene;
    friend class Transform;
    friend class Component;
    friend class Runtime;

    GameObject(Scene& scene, std::string name);
    Component& Attach(std::unique_ptr<Component> component);
    // Brings components in line with the active-in-hierarchy state, recursively.
    void RefreshActiveInHierarchy();
    void EnableComponent(Component& component);
    void DisableComponent(Component& component);

    Scene* m_Scene;
    Transform* m_Transform = nullptr;
    std::vector<std::unique_ptr<Component>> m_Components;
    std::string m_Tag = "Untagged";
    int m_Layer = 0;
    static inline std::uint64_t s_LayerChanges = 0;
    bool m_ActiveSelf = true;
    bool m_ActiveInHierarchy = false;
    bool m_KeepOnUnload = false;
    std::size_t m_SceneIndex = 0;
};

// Asks for an object or component to be destroyed at the end of the frame. Destroying an object destroys
// its descendants and components. Safe to call twice or on null.
void Destroy(Object* object);
inline void Destroy(Object& object) {
    Destroy(&object);
}
// Destroys at once; only for code that runs outside the frame's callbacks (tests, scene unload).
void DestroyImmediate(Object* object);

} // namespace engine

#include "engine/core/Transform.h"
