#include "game/ui/UIWindow.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ObjectExtensions.h"
#include "game/ui/UIManager.h"

namespace upright {

void UIWindow::OnOpenWindow() {
    ForEachController([](UIWidgetController& c) { c.OnOpenWindow(); });
}

void UIWindow::OnRefreshWindow() {
    ForEachController([](UIWidgetController& c) { c.OnRefreshWindow(); });
}

void UIWindow::OnCloseWindow() {
    ForEachController([](UIWidgetController& c) { c.OnCloseWindow(); });
}

void UIWindow::OnDestroyWindow() {
    ForEachController([](UIWidgetController& c) { c.OnDestroyWindow(); });
    m_widgetControllers.reset();
}

bool UIWindow::IsOpened() const {
    return !IsPendingDestroy() && GetGameObject().ActiveSelf();
}

void UIWindow::OnPointerClick(engine::GameObject* obj) {
    ForEachController([obj](UIWidgetController& c) { c.OnPointerClick(obj); });
}

void UIWindow::OnPointerUp(engine::GameObject* obj) {
    ForEachController([obj](UIWidgetController& c) { c.OnPointerUp(obj); });
}

void UIWindow::OnPointerDown(engine::GameObject* obj) {
    ForEachController([obj](UIWidgetController& c) { c.OnPointerDown(obj); });
}

void UIWindow::OnDestroy() {
    OnDestroyWindow();
    m_TransCacheDic.clear();
}

engine::Transform* UIWindow::GetTrans(const std::string& transName) {
    if (const auto found = m_TransCacheDic.find(transName); found != m_TransCacheDic.end()) {
        return found->second.Get();
    }
    engine::Transform* own = &GetTransform();
    engine::Transform* result = own->GetGameObject().Name() == transName ? own : GetTrans(own, transName);
    m_TransCacheDic[transName] = engine::Ref<engine::Transform>(result);
    return result;
}

engine::Transform* UIWindow::GetTrans(engine::Transform* trans, const std::string& transName) {
    if (trans == nullptr) {
        return nullptr;
    }
    if (const auto found = m_TransCacheDic.find(transName); found != m_TransCacheDic.end()) {
        engine::Transform* cached = found->second.Get();
        if (cached != nullptr && cached->Parent() == trans) {
            return cached;
        }
        if (cached != nullptr) {
            m_TransCacheDic.erase(found);
        } else {
            // Looked up before and not found.
            return nullptr;
        }
    }
    if (trans->GetGameObject().Name() == transName) {
        m_TransCacheDic[transName] = engine::Ref<engine::Transform>(trans);
        return trans;
    }
    for (engine::Transform* child : trans->Children()) {
        if (engine::Transform* found = GetTrans(child, transName)) {
            m_TransCacheDic[transName] = engine::Ref<engine::Transform>(found);
            return found;
        }
    }
    return nullptr;
}

namespace {
void CacheActive(engine::Transform& node,
                 std::unordered_map<std::string, engine::Ref<engine::Transform>>& cache) {
    if (!node.GetGameObject().ActiveSelf()) {
        return;
    }
    cache[node.GetGameObject().Name()] = engine::Ref<engine::Transform>(&node);
    for (engine::Transform* child : node.Children()) {
        CacheActive(*child, cache);
    }
}
} // namespace

void UIWindow::CacheChildTrans() {
    if (m_TransCacheDic.empty()) {
        CacheActive(GetTransform(), m_TransCacheDic);
    }
}

void UIWindow::Close() {
    UIManager::Instance()->CloseWindow(m_windowEnum, true);
}

void UIWindow::SetText(engine::Transform* trans, const std::string& text) {
    if (trans == nullptr) {
        return;
    }
    if (auto* element = trans->GetGameObject().GetComponent<engine::Text>()) {
        element->SetText(text);
    }
}

void UIWindow::SetGray(engine::Transform* trans, bool gray, bool inCludeChild) {
    if (trans == nullptr) {
        return;
    }
    engine::GameObject& object = trans->GetGameObject();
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
