#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/ui/UIControllerList.h"
#include "game/ui/UINodeCache.h"
#include "game/ui/UIWidgetController.h"
#include "game/ui/WindowEnum.h"

namespace upright {

// Base of every window the window manager shows (and of the prompt box). Receives the window lifecycle,
// finds its controls by name through a cache, and forwards lifecycle and pointer calls to the widget
// controllers attached to it, in the order they were attached.
class UIWindow : public engine::Component {
public:
    UIWindow() { SetWantsFrameHooks(false); }

    // Once, after the window is built from its template: look controls up and register handlers here.
    virtual void OnAttach() {}
    virtual void OnOpenWindow();
    virtual void OnRefreshWindow();
    virtual void OnCloseWindow();
    virtual void OnDestroyWindow();
    // True while the window's own scene object is set active.
    virtual bool IsOpened() const;
    virtual void OnPointerClick(engine::GameObject* obj);
    virtual void OnPointerUp(engine::GameObject* obj);
    virtual void OnPointerDown(engine::GameObject* obj);

    WindowEnum GetWindowEnum() const { return m_windowEnum; }
    void InitWinData(WindowEnum windowEnum) { m_windowEnum = windowEnum; }

    // The named node inside the window (the window's own node included), or nullptr; the answer, found
    // or not, is remembered for the window's life.
    engine::Transform* GetTrans(const std::string& transName);
    // The named node in trans's sub-tree, depth first, or nullptr; a cached node is reused only when trans
    // is its parent.
    engine::Transform* GetTrans(engine::Transform* trans, const std::string& transName);
    // Fills an empty name cache with every active node under the window.
    void CacheChildTrans();

    // Closes this window through the window manager, with state recovery.
    void Close();
    void SetText(engine::Transform* trans, const std::string& text);
    // Disables (gray) or enables a button on trans and switches the gray material of its image and text,
    // and with inCludeChild of every image and text below.
    void SetGray(engine::Transform* trans, bool gray, bool inCludeChild = false);
    void SetActive(engine::Transform* trans, bool active);

    // The controller of class T on the widget; a new one gets OnAttach and joins the forwarding list.
    template <typename T> T* AttachControllerOnWidget(engine::Transform* widget) {
        return m_widgetControllers.Attach<T>(widget);
    }

    const std::vector<engine::Ref<UIWidgetController>>* WidgetControllers() const {
        return m_widgetControllers.Controllers();
    }

protected:
    void OnDestroy() override;

    WindowEnum m_windowEnum = WindowEnum::None;

private:
    UINodeCache m_TransCacheDic;
    UIControllerList m_widgetControllers;
};

} // namespace upright
