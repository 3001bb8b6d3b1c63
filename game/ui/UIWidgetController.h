#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/ui/UIControllerList.h"
#include "game/ui/UINodeCache.h"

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
    // The named node in trans's sub-tree, as for windows: a cached node is reused only when trans is its
    // parent, so two buttons' same-named labels are told apart.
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
        return m_widgetControllers.Attach<T>(widget);
    }

    const std::vector<engine::Ref<UIWidgetController>>* WidgetControllers() const {
        return m_widgetControllers.Controllers();
    }

protected:
    void OnDestroy() override;

private:
    UINodeCache m_TransCacheDic;
    UIControllerList m_widgetControllers;
};

} // namespace upright
