#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class Transform;

// Owns every scene object. Root objects are kept in sibling order; objects marked to survive scene changes
// stay when the scene is unloaded.
class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // Creates an active object at the root, or under parent.
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    // An object by name, or by a path "Root/Child", searching roots in order and then depth first.
    GameObject* Find(std::string_view nameOrPath, bool includeInactive = false) const;
    const std::vector<Transform*>& Roots() const { return m_Roots; }
    std::size_t ObjectCount() const { return m_Objects.size(); }

    // Keeps a root object (and its children) when the scene is unloaded.
    void KeepOnUnload(GameObject& object);
    // Destroys every object not kept, at once. Not for use inside frame callbacks.
    void Unload();
    // Destroys every object, kept ones too.
    void DestroyAll();

    // Deferred destruction: queued now, carried out by DestroyPending at the end of the frame.
    void QueueDestroy(GameObject& object);
    void QueueDestroy(class Component& component);
    void DestroyPending();
    void DestroyNow(GameObject& object);
    void DestroyNow(class Component& component);

    std::vector<Transform*>& RootList() { return m_Roots; }

private:
    void Remove(GameObject& object);

    std::vector<std::unique_ptr<GameObject>> m_Objects;
    std::vector<Transform*> m_Roots;
    struct PendingQueue;
    std::unique_ptr<PendingQueue> m_Pending;
    bool m_TearingDown = false;
};

} // namespace engine
