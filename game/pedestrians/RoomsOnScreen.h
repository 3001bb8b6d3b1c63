#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Rect.h"

namespace engine {
class Camera;
}

namespace upright {

// Where the built rooms of the level lie on a camera's screen, worked out once a frame: each room's own
// outline (a speech bubble must not cover it), each one's back wall (what stands behind one is hidden from
// that camera), and the space around the bottle.
class RoomsOnScreen {
public:
    // A room stands on its chain of start and end points: its floor runs FRONT towards the camera and its
    // back wall (outdoor rooms have none) stands at WALL_Z behind its start, RoomDef::WallHeight() high.
    // What the bottle lands on in front of the wall stays below PLAY_HEIGHT; an outdoor room's tops and
    // fences stay below OUTDOOR_HEIGHT (its trees and lamps are scenery).
    static constexpr float FRONT = 2.3f;
    static constexpr float WALL_Z = 1.3f;
    static constexpr float PLAY_HEIGHT = 3.0f;
    static constexpr float OUTDOOR_HEIGHT = 2.0f;
    // Metres around the bottle (the turn of its flips) no bubble covers.
    static constexpr float BOTTLE_REACH = 1.0f;

    struct Wall {
        engine::Rect rect;
        // View depth beyond which a point behind the rectangle cannot be seen.
        float depth = 0;
    };

    struct Area {
        // Each built room's outline: its floor's front edge up to the top of its back wall.
        std::vector<engine::Rect> rooms;
        std::vector<Wall> walls;
        // The bottle's surroundings (empty without a bottle in front of the camera).
        engine::Rect bottle;

        // Whether a screen rectangle touches a room or the bottle's surroundings.
        bool Covers(const engine::Rect& rect) const;
    };

    // The rooms' area on the camera's screen this frame (nothing when no level is built).
    static const Area& Of(const engine::Camera& camera);
    // Whether a standing figure of this height at a world point is wholly behind the rooms' back walls.
    static bool HidesFigure(const engine::Camera& camera, const engine::Vector3& feet, float height);
};

} // namespace upright
