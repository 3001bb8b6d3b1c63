#pragma once
#include "engine/core/Math.h"

namespace upright {

// Where a level stands in the world: the chain's start, its nominal end, and the camera's height and depth.
struct LevelPosition {
    engine::Vector3 m_StartPos{0.0f};
    engine::Vector3 m_EndPos{0.0f};
    engine::Vector3 m_CameraPos{0.0f};

    float Length() const { return m_EndPos.x - m_StartPos.x; }
};

} // namespace upright
