#include "apps/upright/SpaceKick.h"

#include <memory>

#include "engine/core/Input.h"
#include "engine/ui/BaseInput.h"
#include "engine/ui/EventSystem.h"
#include "game/flow/PlayerTaps.h"

namespace {
class ReturnSubmits : public engine::BaseInput {
public:
    bool GetButtonDown(std::string_view button) const override {
        if (button == "Submit") {
            return engine::Input::GetKeyDown(engine::Key::Return);
        }
        return BaseInput::GetButtonDown(button);
    }
};
} // namespace

void SpaceKick::OnInput() {
    // The start scene brings the input module; it is taken over once, on the first frame it is there.
    if (!m_SubmitTaken) {
        if (engine::EventSystem* events = engine::EventSystem::Current()) {
            if (engine::BaseInputModule* module = events->CurrentInputModule()) {
                module->SetInputOverride(std::make_shared<ReturnSubmits>());
                m_SubmitTaken = true;
            }
        }
    }
    if (engine::Input::GetKeyDown(engine::Key::Space)) {
        upright::KickThroughHud(m_Taps);
    }
}
