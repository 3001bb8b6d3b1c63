/*
 * Supplies the default behaviour of a window: events go on to the attached widget controllers,
 * nodes are found through a cache, and small helpers change text, graying and visibility. An
 * override of an event handler has to call the base version, or the widget controllers miss that
 * event. The helpers accept a null node and do nothing, so the result of a failed GetTrans can be
 * passed straight in.
 */
#include "game/ui/UIWindow.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ObjectExtensions.h"
#include "game/ui/UIManager.h"

namespace upright {

void UIWindow::OnOpenWindow() {
    m_widgetControllers.OnOpenWindow();
}

void UIWindow::OnRefreshWindow() {
    m_widgetControllers.OnRefreshWindow();
}

void UIWindow::OnCloseWindow() {
    m_widgetControllers.OnCloseWindow();
}

void UIWindow::OnDestroyWindow() {
    m_widgetControllers.OnDestroyWindow();
}

bool UIWindow::IsOpened() const {
    // Only the object's own flag counts, so a window under an inactive parent still reports open,
    // while one waiting to be destroyed reports closed whatever its flag.
    return !IsPendingDestroy() && GetGameObject().ActiveSelf();
}

void UIWindow::OnPointerClick(engine::GameObject* obj) {
    m_widgetControllers.OnPointerClick(obj);
}

void UIWindow::OnPointerUp(engine::GameObject* obj) {
    m_widgetControllers.OnPointerUp(obj);
}

void UIWindow::OnPointerDown(engine::GameObject* obj) {
    m_widgetControllers.OnPointerDown(obj);
}

void UIWindow::OnDestroy() {
    // Cleanup comes before the cache is cleared, so overrides and widget controllers can still
    // look nodes up through the window.
    OnDestroyWindow();
    m_TransCacheDic.Clear();
}

engine::Transform* UIWindow::GetTrans(const std::string& transName) {
    return m_TransCacheDic.Find(GetTransform(), transName);
}

engine::Transform* UIWindow::GetTrans(engine::Transform* trans, const std::string& transName) {
    return m_TransCacheDic.FindUnder(trans, transName);
}

void UIWindow::CacheChildTrans() {
    m_TransCacheDic.CacheActive(GetTransform());
}

void UIWindow::Close() {
    // The manager acts only on the open top entry, so calling this on a covered window changes
    // nothing.
    UIManager::Instance()->CloseWindow(m_windowEnum, true);
}

void UIWindow::SetText(engine::Transform* trans, const std::string& text) {
    if (trans == nullptr) {
        return;
    }
    // This asks for engine::Text, while the widget controller's SetText asks for TextExt.
    if (auto* element = trans->GetGameObject().GetComponent<engine::Text>()) {
        element->SetText(text);
    }
}

void UIWindow::SetGray(engine::Transform* trans, bool gray, bool inCludeChild) {
    if (trans == nullptr) {
        return;
    }
    engine::GameObject& object = trans->GetGameObject();
    // Only a button on trans itself is switched; with inCludeChild, buttons further down keep
    // their enabled state and just their images and texts change.
    if (auto* button = object.GetComponent<engine::Button>()) {
        button->SetEnabled(!gray);
    }
    if (auto* image = object.GetComponent<engine::Image>()) {
        ObjectExtensions::SetGray(*image, gray);
    }
    if (auto* text = object.GetComponent<engine::Text>()) {
        ObjectExtensions::SetGray(*text, gray);
    }
    if (inCludeChild) {
        for (engine::Image* image : object.GetComponentsInChildren<engine::Image>(false)) {
            ObjectExtensions::SetGray(*image, gray);
        }
        for (engine::Text* text : object.GetComponentsInChildren<engine::Text>(false)) {
            ObjectExtensions::SetGray(*text, gray);
        }
    }
}

void UIWindow::SetActive(engine::Transform* trans, bool active) {
    if (trans != nullptr) {
        trans->GetGameObject().SetActive(active);
    }
}

} // namespace upright
