/*
 * Passes the window's lifecycle and pointer calls on to nested controllers and looks up nodes in
 * the widget's own sub-tree. The base handlers only forward, so an override that leaves out the
 * base call cuts the nested controllers off from that event. Both kinds of lookup share one cache,
 * which is kept until the component is destroyed.
 */
#include "game/ui/UIWidgetController.h"

#include "engine/ui/Image.h"
#include "game/core/ObjectExtensions.h"
#include "game/ui/TextExt.h"

namespace upright {

void UIWidgetController::OnOpenWindow() {
    m_widgetControllers.OnOpenWindow();
}

void UIWidgetController::OnRefreshWindow() {
    m_widgetControllers.OnRefreshWindow();
}

void UIWidgetController::OnCloseWindow() {
    m_widgetControllers.OnCloseWindow();
}

void UIWidgetController::OnDestroyWindow() {
    m_widgetControllers.OnDestroyWindow();
}

void UIWidgetController::OnPointerClick(engine::GameObject* obj) {
    m_widgetControllers.OnPointerClick(obj);
}

void UIWidgetController::OnPointerUp(engine::GameObject* obj) {
    m_widgetControllers.OnPointerUp(obj);
}

void UIWidgetController::OnPointerDown(engine::GameObject* obj) {
    m_widgetControllers.OnPointerDown(obj);
}

void UIWidgetController::OnDestroy() {
    // This is a virtual call, so a subclass's cleanup runs here; the cache is cleared only
    // afterwards and still answers lookups made during it.
    OnDestroyWindow();
    m_TransCacheDic.Clear();
}

engine::Transform* UIWidgetController::GetTrans(const std::string& transName) {
    return m_TransCacheDic.Find(GetTransform(), transName);
}

engine::Transform* UIWidgetController::GetTrans(engine::Transform* trans, const std::string& transName) {
    return m_TransCacheDic.FindUnder(trans, transName);
}

engine::Transform* UIWidgetController::GetTrans(const std::string& parent, const std::string& transName) {
    // The parent is looked up in the whole widget; when it is missing, the null passes through the
    // second lookup and comes back as nullptr.
    return GetTrans(GetTrans(parent), transName);
}

void UIWidgetController::CacheChildTrans() {
    // This has an effect only before the first stored lookup, since the cache must still be empty.
    m_TransCacheDic.CacheActive(GetTransform());
}

void UIWidgetController::SetText(engine::Transform* trans, const std::string& text) {
    if (trans == nullptr) {
        return;
    }
    if (auto* element = trans->GetGameObject().GetComponent<TextExt>()) {
        element->SetText(text);
    }
}

// When trans is null or has no Image, nothing is set and action is not run.
void UIWidgetController::SetSprite(engine::Transform* trans, const std::string& path, bool async,
                                   std::function<void()> action) {
    if (trans == nullptr) {
        return;
    }
    if (auto* image = trans->GetGameObject().GetComponent<engine::Image>()) {
        ObjectExtensions::SetSprite(*image, path, async, std::move(action));
    }
}

} // namespace upright
