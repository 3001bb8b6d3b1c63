#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace upright {

// Helpers on scene objects. The image helpers (SetSprite, SetTexture, SetGray) live with the UI.
class ObjectExtensions {
public:
    // The object's component of type T, added when it has none.
    template <typename T> static T& GetOrAddComponent(engine::GameObject& obj) {
        if (T* existing = obj.GetComponent<T>()) {
            return *existing;
        }
        return obj.AddComponent<T>();
    }
    template <typename T> static T& GetOrAddComponent(engine::Component& component) {
        return GetOrAddComponent<T>(component.GetGameObject());
    }
};

} // namespace upright
