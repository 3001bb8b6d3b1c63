#pragma once
#include <string>

#include "engine/core/Component.h"
#include "game/audio/UIAudioTriggerType.h"

namespace engine {
template <typename C> class ComponentFields;
}

namespace upright {

// Marks a UI control that makes a sound: the window manager plays AudioPath (below "Audio/") at Volume
// through AudioManager when the control sees its TriggerType. Values are set on the control's template:
// fields "path", "volume", "triggerType" ("Click", "PressDown", "PressUp", "Hover").
class UIAudio : public engine::Component {
public:
    UIAudio() { SetWantsFrameHooks(false); }
    // Out of line so that code looking for a UIAudio links its template registration.
    ~UIAudio() override;

    std::string_view TypeName() const override { return "UIAudio"; }
    static void DescribeFields(engine::ComponentFields<UIAudio>& fields);

    const std::string& AudioPath() const { return path; }
    float Volume() const { return volume; }
    UIAudioTriggerType TriggerType() const { return m_TriggerType; }

private:
    std::string path = "SoundEffect/Click";
    float volume = 0.7f;
    UIAudioTriggerType m_TriggerType = UIAudioTriggerType::Click;
};

} // namespace upright
