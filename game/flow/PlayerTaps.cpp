#include "game/flow/PlayerTaps.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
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
    return area != nullptr && taps.Tap(*area);
}

} // namespace upright
