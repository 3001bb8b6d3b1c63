#include "apps/upright/SpaceKick.h"

#include "engine/core/Input.h"
#include "game/flow/PlayerTaps.h"

void SpaceKick::OnInput() {
    if (engine::Input::GetKeyDown(engine::Key::Space)) {
        upright::KickThroughHud(m_Taps);
    }
}
