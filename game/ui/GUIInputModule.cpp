#include "game/ui/GUIInputModule.h"

#include "game/ui/UIManager.h"

namespace upright {

void GUIInputModule::OnPressStarted(engine::GameObject* currentOverGo) {
    UIManager::Instance()->OnPointerDown(currentOverGo);
}

void GUIInputModule::OnPressEnded(engine::GameObject* currentOverGo) {
    UIManager::Instance()->OnPointerUp(currentOverGo);
}

void GUIInputModule::OnClickCompleted(engine::GameObject* clicked) {
    UIManager::Instance()->OnPointerClick(clicked);
}

} // namespace upright
