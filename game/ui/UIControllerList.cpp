/*
 * Fans window events out to the attached controllers through one helper, ForEach, which skips the
 * dead ones. The list is a pointer, so before the first attach and after destruction each call
 * simply does nothing.
 */
#include "game/ui/UIControllerList.h"

#include "game/ui/UIWidgetController.h"

namespace upright {

void UIControllerList::Create() {
    if (!m_Controllers) {
        m_Controllers = std::make_unique<std::vector<engine::Ref<UIWidgetController>>>();
    }
}

void UIControllerList::Append(UIWidgetController& controller) {
    // Needs Create to have run, since the pointer is used without a test; Attach calls it first.
    m_Controllers->push_back(engine::Ref<UIWidgetController>(&controller));
}

template <typename F> void UIControllerList::ForEach(F call) {
    if (!m_Controllers) {
        return;
    }
    // A copy: a controller may attach another one while handling the call.
    const std::vector<engine::Ref<UIWidgetController>> controllers = *m_Controllers;
    // A controller attached during this loop gets its first forwarded call in the next round, not
    // in this one.
    for (const auto& controller : controllers) {
        if (controller) {
            call(*controller);
        }
    }
}

void UIControllerList::OnOpenWindow() {
    ForEach([](UIWidgetController& c) { c.OnOpenWindow(); });
}

void UIControllerList::OnRefreshWindow() {
    ForEach([](UIWidgetController& c) { c.OnRefreshWindow(); });
}

void UIControllerList::OnCloseWindow() {
    ForEach([](UIWidgetController& c) { c.OnCloseWindow(); });
}

void UIControllerList::OnDestroyWindow() {
    ForEach([](UIWidgetController& c) { c.OnDestroyWindow(); });
    // Dropped after the calls, so controllers attached while handling the destruction go as well.
    m_Controllers.reset();
}

void UIControllerList::OnPointerClick(engine::GameObject* obj) {
    ForEach([obj](UIWidgetController& c) { c.OnPointerClick(obj); });
}

void UIControllerList::OnPointerUp(engine::GameObject* obj) {
    ForEach([obj](UIWidgetController& c) { c.OnPointerUp(obj); });
}

void UIControllerList::OnPointerDown(engine::GameObject* obj) {
    ForEach([obj](UIWidgetController& c) { c.OnPointerDown(obj); });
}

} // namespace upright
