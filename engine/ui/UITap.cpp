/*
 * Finds where a UI node can be pressed and plays taps there as touch input. The static queries
 * raycast through the current event system and change no tap state. Tap and TapAt only queue a
 * point; OnInput later feeds it to Input, one tap at a time. The point is fixed when queued and is
 * not checked again when the touch goes out.
 */
#include "engine/ui/UITap.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
constexpr int GRID = 7;

// Climbs from the hit through its parents, so a label inside a button counts as the button. A null
// hit gives false.
bool IsSelfOrDescendant(const GameObject* hit, const GameObject& node) {
    for (const GameObject* object = hit; object != nullptr; object = object->ParentObject()) {
        if (object == &node) {
            return true;
        }
    }
    return false;
}
} // namespace

// Without an event system nothing can be hit, so TapPoint then finds no point for any node.
GameObject* UITap::TopmostAt(Vector2 screen) {
    EventSystem* events = EventSystem::Current();
    if (events == nullptr) {
        return nullptr;
    }
    PointerEventData pointer(events);
    pointer.pointerId = FINGER_ID;
    pointer.position = screen;
    std::vector<RaycastResult> hits;
    events->RaycastAll(pointer, hits);
    return hits.empty() ? nullptr : hits.front().gameObject;
}

std::optional<Vector2> UITap::TapPoint(const GameObject& node) {
    const auto* rect = node.GetComponent<RectTransform>();
    // A control whose group holds it (a window just opened) cannot be pressed yet.
    if (!node.ActiveInHierarchy() || rect == nullptr || !CanvasGroup::Combined(node).interactable) {
        return std::nullopt;
    }
    const Rect bounds = rect->WorldRect();
    if (bounds.width <= 0 || bounds.height <= 0) {
        return std::nullopt;
    }
    if (IsSelfOrDescendant(TopmostAt(bounds.Center()), node)) {
        return bounds.Center();
    }
    // Tries cell centres row by row. With x = 0 and width 70, the columns fall at 5, 15 and so on
    // up to 65, never on the edge. A fully covered node costs 1 + 49 = 50 raycasts.
    for (int row = 0; row < GRID; ++row) {
        for (int column = 0; column < GRID; ++column) {
            const Vector2 point(bounds.x + bounds.width * (static_cast<float>(column) + 0.5f) / GRID,
                                bounds.y + bounds.height * (static_cast<float>(row) + 0.5f) / GRID);
            if (IsSelfOrDescendant(TopmostAt(point), node)) {
                return point;
            }
        }
    }
    return std::nullopt;
}

GameObject* UITap::FindTappable(std::string_view name) {
    GameObject* found = nullptr;
    for (const Transform* root : Runtime::Current().GetScene().Roots()) {
        root->GetGameObject().VisitHierarchy(false, [&](const GameObject& object) {
            // The name is compared first, so only matching nodes pay for raycasts. A match that
            // cannot be tapped is passed over in favour of a later one with the same name.
            if (object.Name() == name && TapPoint(object)) {
                found = const_cast<GameObject*>(&object);
            }
            return found == nullptr;
        });
        if (found != nullptr) {
            break;
        }
    }
    return found;
}

void UITap::TapAt(Vector2 screen) {
    m_Queue.push_back(screen);
}

bool UITap::Tap(const GameObject& node) {
    const auto point = TapPoint(node);
    if (point) {
        TapAt(*point);
    }
    return point.has_value();
}

// With two taps queued, the first call feeds one, the second only clears m_Releasing, and the
// third feeds the other. Pending() is already false once the last tap is fed, one frame before its
// release shows.
void UITap::OnInput() {
    // Began and Ended in one frame: Input shows the press now and the release on the next frame, and a
    // new press of the same finger on that frame would hide the release.
    if (m_Releasing || m_Queue.empty()) {
        m_Releasing = false;
        return;
    }
    m_Releasing = true;
    const Vector2 point = m_Queue.front();
    m_Queue.erase(m_Queue.begin());
    Input::FeedTouch(FINGER_ID, TouchPhase::Began, point);
    Input::FeedTouch(FINGER_ID, TouchPhase::Ended, point);
}

} // namespace engine
