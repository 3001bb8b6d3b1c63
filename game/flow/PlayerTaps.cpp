#include "game/flow/PlayerTaps.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITap.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIWindow.h"

namespace upright {

engine::GameObject* HudTouchArea() {
    UIWindow* hud = UIManager::Instance()->GetWindow(WindowEnum::UIMain_Window);
    if (hud == nullptr || !hud->IsOpened()) {
        return nullptr;
    }
    engine::Transform* mask = hud->GetTrans("mask");
    if (mask == nullptr || !engine::UITap::TapPoint(mask->GetGameObject())) {
        return nullptr;
    }
    return &mask->GetGameObject();
}

bool KickThroughHud(engine::UITap& taps) {
    engine::GameObject* area = HudTouchArea();
    if (area == nullptr) {
        return false;
    }
    // Low on the screen, below where windows put their buttons: a kick landing in the frame the
    // continue screen opens then meets its backdrop, not its continue button.
    const engine::Rect bounds = area->GetComponent<engine::RectTransform>()->WorldRect();
    for (float share = 0.06f; share < 0.5f; share += 0.04f) {
        const engine::Vector2 point(bounds.Center().x, bounds.y + bounds.height * share);
        const engine::GameObject* hit = engine::UITap::TopmostAt(point);
        if (hit == area) {
            taps.TapAt(point);
            return true;
        }
    }
    return taps.Tap(*area);
}

} // namespace upright
