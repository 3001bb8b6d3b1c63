#include "game/ui/UIWidgetController.h"

#include "engine/ui/Image.h"
#include "game/core/ObjectExtensions.h"
#include "game/ui/TextExt.h"

namespace upright {

void UIWidgetController::OnOpenWindow() {
    ForEachController([](UIWidgetController& c) { c.OnOpenWindow(); });
}

void UIWidgetController::OnRefreshWindow() {
    ForEachController([](UIWidgetController& c) { c.OnRefreshWindow(); });
}

void UIWidgetController::OnCloseWindow() {
    ForEachController([](UIWidgetController& c) { c.OnCloseWindow(); });
}

void UIWidgetController::OnDestroyWindow() {
    ForEachController([](UIWidgetController& c) { c.OnDestroyWindow(); });
    m_widgetControllers.reset();
}

void UIWidgetController::OnPointerClick(engine::GameObject* obj) {
    ForEachController([obj](UIWidgetController& c) { c.OnPointerClick(obj); });
}

void UIWidgetController::OnPointerUp(engine::GameObject* obj) {
    ForEachController([obj](UIWidgetController& c) { c.OnPointerUp(obj); });
}

void UIWidgetController::OnPointerDown(engine::GameObject* obj) {
    ForEachController([obj](UIWidgetController& c) { c.OnPointerDown(obj); });
}

void UIWidgetController::OnDestroy() {
    OnDestroyWindow();
    m_TransCacheDic.clear();
}

engine::Transform* UIWidgetController::GetTrans(const std::string& transName) {
    if (const auto found = m_TransCacheDic.find(transName); found != m_TransCacheDic.end()) {
        return found->second.Get();
    }
    engine::Transform* own = &GetTransform();
    engine::Transform* result = own->GetGameObject().Name() == transName ? own : GetTrans(own, transName);
    m_TransCacheDic[transName] = engine::Ref<engine::Transform>(result);
    return result;
}

engine::Transform* UIWidgetController::GetTrans(engine::Transform* trans, const std::string& transName) {
    if (const auto found = m_TransCacheDic.find(transName); found != m_TransCacheDic.end()) {
        return found->second.Get();
    }
    if (trans == nullptr) {
        return nullptr;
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

engine::Transform* UIWidgetController::GetTrans(const std::string& parent, const std::string& transName) {
    return GetTrans(GetTrans(parent), transName);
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

void UIWidgetController::CacheChildTrans() {
    if (m_TransCacheDic.empty()) {
        CacheActive(GetTransform(), m_TransCacheDic);
    }
}

void UIWidgetController::SetText(engine::Transform* trans, const std::string& text) {
    if (trans == nullptr) {
        return;
    }
    if (auto* element = trans->GetGameObject().GetComponent<TextExt>()) {
        element->SetText(text);
    }
}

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
