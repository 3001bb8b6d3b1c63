#pragma once
#include "engine/core/Math.h"
#include "engine/render/Rect.h"

namespace engine {
class Camera;
}

namespace upright {

// Where the built rooms of the level lie on a camera's screen, worked out once a frame: the whole room boxes
// (a speech bubble must not cover them) and their back walls (what stands behind them at street level is
// hidden from that camera).
class RoomsOnScreen {
public:
    // The box a room takes up around its chain of start and end points: its floor runs this far towards the
    // camera, its back wall stands at WALL_Z behind, WALL_HEIGHT high, and the box ends at BACK.
    static constexpr float FRONT = 2.3f;
    static constexpr float WALL_Z = 1.3f;
    static constexpr float WALL_HEIGHT = 5.6f;
    static constexpr float BACK = 2.5f;
    static constexpr float HEIGHT = 6.0f;

    struct Area {
        bool any = false;
        engine::Rect volume;
        engine::Rect walls;
        // View depth beyond which a point behind the walls' rectangle cannot be seen.
        float wallDepth = 0;
    };

    // The rooms' area on the camera's screen this frame (nothing when no level is built).
    static const Area& Of(const engine::Camera& camera);
    // Whether a standing figure of this height at a world point is wholly behind the rooms' back walls.
    static bool HidesFigure(const engine::Camera& camera, const engine::Vector3& feet, float height);
};

} // namespace upright
