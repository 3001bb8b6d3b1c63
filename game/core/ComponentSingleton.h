#pragma once
#include <mutex>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/core/TypeName.h"

namespace upright {

// Base of components that exist once: Instance() finds the active one in the scene, or creates a scene
// object named after the class with one on it (kept across scene changes). Once a component of the type
// has been destroyed (scene unload, exit) Instance() answers null for good: callers accept null at
// shutdown.
template <typename T> class ComponentSingleton : public engine::Component {
public:
    static T* Instance() {
        if (_applicationIsQuiting) {
            return nullptr;
        }
        std::lock_guard<std::recursive_mutex> guard(_lock);
        if (!_instance) {
            _instance = FindInScene();
            if (!_instance) {
                engine::GameObject& object = engine::GameObject::Create(upright::TypeName<T>::Short());
                _instance = &object.AddComponent<T>();
                object.GetScene().KeepOnUnload(object);
            }
        }
        return _instance.Get();
    }

    // Forgets the instance and the quitting state (tests that build one scene after another).
    static void ResetForTests() {
        _instance = nullptr;
        _applicationIsQuiting = false;
    }

    // Subclasses that override this call the base first.
    void OnDestroy() override { _applicationIsQuiting = true; }

    // Lets Instance() make a new one after the last was destroyed (tests, each in a fresh scene).
    static void ResetSingletonForTests() {
        _applicationIsQuiting = false;
        _instance = nullptr;
    }

protected:
    ComponentSingleton() = default;

private:
    static T* FindInScene() {
        for (engine::Transform* root : engine::Runtime::Current().GetScene().Roots()) {
            for (T* found : root->GetGameObject().template GetComponentsInChildren<T>(false)) {
                if (found->IsEnabled() && !found->IsPendingDestroy()) {
                    return found;
                }
            }
        }
        return nullptr;
    }

    static inline engine::Ref<T> _instance;
    // Recursive: the new component's Awake runs under the lock and may ask for Instance() itself.
    static inline std::recursive_mutex _lock;
    static inline bool _applicationIsQuiting = false;
};

} // namespace upright
