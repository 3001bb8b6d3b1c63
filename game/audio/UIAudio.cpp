/*
 * Registers the component for templates and ties their field names to its private members.
 */
#include "game/audio/UIAudio.h"

#include "engine/assets/ComponentRegistry.h"

namespace upright {

UPRIGHT_COMPONENT(UIAudio);

UIAudio::~UIAudio() = default;

void UIAudio::DescribeFields(engine::ComponentFields<UIAudio>& fields) {
    // These strings are the keys templates use: "triggerType" fills m_TriggerType, so renaming a
    // member is free but renaming a key breaks templates.
    fields.Field("path", &UIAudio::path)
        .Field("volume", &UIAudio::volume)
        .Enum("triggerType", &UIAudio::m_TriggerType,
              {{"Click", UIAudioTriggerType::Click},
               {"PressDown", UIAudioTriggerType::PressDown},
               {"PressUp", UIAudioTriggerType::PressUp},
               {"Hover", UIAudioTriggerType::Hover}});
}

} // namespace upright
