#pragma once
#include <string>

#include "engine/core/RuntimeSystem.h"

namespace engine {
class RenderSystem;
}

// Saves the frame just drawn as a PNG each time the process gets SIGUSR1, so scripts outside the game
// (screenshots, end-to-end tests) take pictures of the real window: DIR/shot-N.png, logged as
// "upright: shot saved PATH". Register it with Runtime::AddSystem; it captures at the end of a frame,
// after drawing and before the frame is shown.
class ShotOnSignal : public engine::IRuntimeSystem {
public:
    ShotOnSignal(engine::RenderSystem& render, std::string folder);
    ~ShotOnSignal() override;
    ShotOnSignal(const ShotOnSignal&) = delete;
    ShotOnSignal& operator=(const ShotOnSignal&) = delete;

    void OnEndOfFrame() override;

private:
    engine::RenderSystem& m_Render;
    std::string m_Folder;
    int m_Count = 0;
};
