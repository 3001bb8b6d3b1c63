#pragma once
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace upright {

class UIWidgetController;

// The widget controllers a window or a widget controller attached, in attach order, and the forwarding of
// its lifecycle and pointer calls to those still alive. The list exists from the first attach until
// OnDestroyWindow drops it.
class UIControllerList {
public:
    // The controller of class T on the widget. One already there is returned as it is (no OnAttach, not
    // listed); a new one is added, listed and given OnAttach.
    template <typename T> T* Attach(engine::Transform* widget);

    // The list, or nullptr before the first attach and after OnDestroyWindow.
    const std::vector<engine::Ref<UIWidgetController>>* Controllers() const { return m_Controllers.get(); }

    // Each forwards the call of the same name to every listed controller still alive.
    void OnOpenWindow();
    void OnRefreshWindow();
    void OnCloseWindow();
    // Forwards, then drops the list.
    void OnDestroyWindow();
    void OnPointerClick(engine::GameObject* obj);
    void OnPointerUp(engine::GameObject* obj);
    void OnPointerDown(engine::GameObject* obj);

private:
    void Create();
    void Append(UIWidgetController& controller);
    template <typename F> void ForEach(F call);

    std::unique_ptr<std::vector<engine::Ref<UIWidgetController>>> m_Controllers;
};

template <typename T> T* UIControllerList::Attach(engine::Transform* widget) {
    Create();
    if (widget == nullptr) {
        return nullptr;
    }
    engine::GameObject& object = widget->GetGameObject();
    if (T* existing = object.GetComponent<T>()) {
        return existing;
    }
    T& controller = object.AddComponent<T>();
    Append(controller);
    controller.OnAttach();
    return &controller;
}

} // namespace upright
