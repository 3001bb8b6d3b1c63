/*
 * Passes presses and clicks from the input module on to UIManager. The base module finds the
 * object under the pointer and calls the three hooks below; they keep no state and hand the object
 * over unchanged, so any decision about it lies with UIManager.
 */
#include "game/ui/GUIInputModule.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/ui/UIManager.h"

namespace upright {

UPRIGHT_COMPONENT(GUIInputModule);

void GUIInputModule::DescribeFields(engine::ComponentFields<GUIInputModule>& fields) {
    using Module = engine::PointerInputModule;
    // The settings live in the base module, so each name is bound to the base's setter and getter
    // and this class holds no copy.
    fields.Property("horizontalAxis", &Module::SetHorizontalAxis, &Module::HorizontalAxis)
        .Property("verticalAxis", &Module::SetVerticalAxis, &Module::VerticalAxis)
        .Property("submitButton", &Module::SetSubmitButton, &Module::SubmitButton)
        .Property("cancelButton", &Module::SetCancelButton, &Module::CancelButton)
        .Property("inputActionsPerSecond", &Module::SetInputActionsPerSecond, &Module::InputActionsPerSecond)
        .Property("repeatDelay", &Module::SetRepeatDelay, &Module::RepeatDelay)
        .Property("forceModuleActive", &Module::SetForceModuleActive, &Module::ForceModuleActive);
}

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
