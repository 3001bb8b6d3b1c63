#pragma once
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace upright {

// Base of controllers of a widget (a sub-tree of a window): the window's lifecycle and pointer calls,
// control lookup by name, and nested controllers of its own.
class UIWidgetController : public engine::Component {
public:
    UIWidgetController() { SetWantsFrameHooks(false); }

    virtual void OnAttach() {}
    virtual void OnOpenWindow();
    virtual void OnRefreshWindow();
    virtual void OnCloseWindow();
    virtual void OnDestroyWindow();
    virtual void OnPointerClick(engine::GameObject* obj);
    virtual void OnPointerUp(engine::GameObject* obj);
    virtual void OnPointerDown(engine::GameObject* obj);

    // The named node inside the widget, or nullptr; remembered like a window's lookups.
    engine::Transform* GetTrans(const std::string& transName);
    // The named node in trans's sub-tree; a name already cached answers wherever that node lies.
    engine::Transform* GetTrans(engine::Transform* trans, const std::string& transName);
    // GetTrans(GetTrans(parent), transName).
    engine::Transform* GetTrans(const std::string& parent, const std::string& transName);
    void CacheChildTrans();

    // Sets the text of the node's extended text element (TextExt), when it has one.
    void SetText(engine::Transform* trans, const std::string& text);
    // Puts the image asset path on the node's image element through its image container.
    void SetSprite(engine::Transform* trans, const std::string& path, bool async = true,
                   std::function<void()> action = nullptr);

    template <typename T> T* AttachControllerOnWidget(engine::Transform* widget) {
        if (!m_widgetControllers) {
            m_widgetControllers = std::make_unique<std::vector<engine::Ref<UIWidgetController>>>();
        }
        if (widget == nullptr) {
            return nullptr;
        }
        if (T* existing = widget->GetGameObject().GetComponent<T>()) {
            return existing;
        }
        T& controller = widget->GetGameObject().AddComponent<T>();
        m_widgetControllers->push_back(engine::Ref<UIWidgetController>(&controller));
        controller.OnAttach();
        return &controller;
    }

protected:
    void OnDestroy() override;

private:
    template <typename F> void ForEachController(F call) {
        if (!m_widgetControllers) {
            return;
        }
        const std::vector<engine::Ref<UIWidgetController>> controllers = *m_widgetControllers;
        for (const auto& controller : controllers) {
            if (controller) {
                call(*controller);
            }
        }
    }

    std::unordered_map<std::string, engine::Ref<engine::Transform>> m_TransCacheDic;
    std::unique_ptr<std::vector<engine::Ref<UIWidgetController>>> m_widgetControllers;
};

} // namespace upright
