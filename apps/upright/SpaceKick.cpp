/*
 * Turns presses of Space and gamepad A into kicks and replaces the submit test of the UI's input
 * module. OnInput records in a shared flag whether A kicked. The override reads that flag when
 * asked for "Submit", so one press of A does not both kick and press a button.
 */
#include "apps/upright/SpaceKick.h"

#include <memory>

#include "engine/core/Input.h"
#include "engine/ui/BaseInput.h"
#include "engine/ui/EventSystem.h"
#include "game/flow/PlayerTaps.h"

namespace {
class KickKeysDoNotSubmit : public engine::BaseInput {
public:
    explicit KickKeysDoNotSubmit(std::shared_ptr<const bool> kicked) : m_Kicked(std::move(kicked)) {}
    bool GetButtonDown(std::string_view button) const override {
        if (button == "Submit") {
            // Return submits regardless of the flag. A submits only while the flag is false, as
            // when KickThroughHud returned false for this press.
            return engine::Input::GetKeyDown(engine::Key::Return) ||
                   (engine::Input::GetKeyDown(engine::Key::GamepadA) && !*m_Kicked);
        }
        return BaseInput::GetButtonDown(button);
    }

private:
    std::shared_ptr<const bool> m_Kicked;
};
} // namespace

SpaceKick::SpaceKick(engine::UITap& taps) : m_Taps(taps) {}

void SpaceKick::OnInput() {
    // The start scene brings the input module; it is taken over once, on the first frame it is there.
    if (!m_SubmitTaken) {
        if (engine::EventSystem* events = engine::EventSystem::Current()) {
            if (engine::BaseInputModule* module = events->CurrentInputModule()) {
                module->SetInputOverride(std::make_shared<KickKeysDoNotSubmit>(m_Kicked));
                m_SubmitTaken = true;
            }
        }
    }
    *m_Kicked = false;
    if (engine::Input::GetKeyDown(engine::Key::Space)) {
        upright::KickThroughHud(m_Taps);
    }
    if (engine::Input::GetKeyDown(engine::Key::GamepadA)) {
        *m_Kicked = upright::KickThroughHud(m_Taps);
    }
}
