#pragma once
// Brings the booted game to the screens the frame benches measure, through the same taps a player makes.
#include <functional>

#include "engine/ui/UITap.h"
#include "game/flow/GameJournal.h"
#include "game/flow/PlayerTaps.h"
#include "game/gameplay/LevelControl.h"

namespace bench {

// Runs frames until done() or maxFrames ran; true when done() held.
inline bool RunUntil(const std::function<void()>& frame, const std::function<bool()>& done,
                     int maxFrames = 1200) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) {
            return true;
        }
        frame();
    }
    return done();
}

// Frames until the menu takes a tap on its start button.
inline bool ToMenu(const std::function<void()>& frame) {
    return RunUntil(frame, [] { return !upright::GameJournal::ReachableMenuButton().empty(); });
}

// The level is built and the level screen takes kicks.
inline bool AtLevel() {
    upright::LevelControl* level = upright::LevelControl::Instance();
    return upright::HudTouchArea() != nullptr && level != nullptr && level->IsBuilt();
}

// From the menu: taps start and runs until AtLevel(). The benchmark library calls a benchmark again for
// each measured run, so a game already there stays.
inline bool ToLevel(engine::UITap& taps, const std::function<void()>& frame) {
    if (AtLevel()) {
        return true;
    }
    engine::GameObject* start = engine::UITap::FindTappable(upright::GameJournal::ReachableMenuButton());
    if (start == nullptr || !taps.Tap(*start)) {
        return false;
    }
    // Later levels first offer extra revives for a video; the bench declines.
    bool declined = false;
    return RunUntil(frame, [&] {
        if (!declined) {
            if (engine::GameObject* cancel = engine::UITap::FindTappable("btnCancel")) {
                declined = taps.Tap(*cancel);
            }
        }
        return AtLevel();
    });
}

} // namespace bench
