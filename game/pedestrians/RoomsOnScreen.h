#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Rect.h"

namespace engine {
class Camera;
}

namespace upright {

// Where the built rooms of the level lie on a camera's screen, worked out once a frame: the whole room boxes
// (a speech bubble must not cover them) and each one's back wall (what stands behind one is hidden from that
// camera).
class RoomsOnScreen {
public:
    // The box a room takes up around its chain of start and end points: its floor runs this far towards the
    // camera and the box ends at BACK, HEIGHT high. A room's back wall (outdoor rooms have none) stands
    // at WALL_Z behind its start, RoomDef::WallHeight() high.
    static constexpr float FRONT = 2.3f;
    static constexpr float WALL_Z = 1.3f;
    static constexpr float BACK = 2.5f;
    static constexpr float HEIGHT = 6.0f;

    struct Wall {
        engine::Rect rect;
        // View depth beyond which a point behind the rectangle cannot be seen.
        float depth = 0;
    };

    struct Area {
        bool any = false;
        engine::Rect volume;
        std::vector<Wall> walls;
    };

    // The rooms' area on the camera's screen this frame (nothing when no level is built).
    static const Area& Of(const engine::Camera& camera);
    // Whether a standing figure of this height at a world point is wholly behind the rooms' back walls.
    static bool HidesFigure(const engine::Camera& camera, const engine::Vector3& feet, float height);
};

} // namespace upright
