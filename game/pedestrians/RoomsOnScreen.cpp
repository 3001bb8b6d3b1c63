/*
 * Projects the level's rooms and the space around the bottle to screen rectangles, and answers
 * from them whether a bubble would cover something or a figure is hidden behind a wall. Of does
 * the projecting and keeps its result in function statics, which HidesFigure reads through it. The
 * first call of a frame refreshes them, and further calls for the same camera reuse them. Callers
 * get a reference to that one shared area, which a later frame or another camera overwrites, so it
 * should not be kept.
 */
#include "game/pedestrians/RoomsOnScreen.h"

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/gameplay/BottleControl.h"
#include "game/gameplay/LevelControl.h"
#include "game/gameplay/RoomDef.h"

namespace upright {
namespace {

// Screen bounds of a set of points. They start inverted, low at the largest float and high at the
// lowest, so the first point added sets both.
struct Bounds {
    engine::Vector2 low{std::numeric_limits<float>::max()};
    engine::Vector2 high{std::numeric_limits<float>::lowest()};
    float farthest = 0;
    bool any = false;

    void Add(const engine::ScreenProjection& camera, const engine::Vector3& point) {
        const engine::Vector3 screen = camera.ToScreen(point);
        // A point at or behind the camera plane has no usable screen position. It is skipped, so a
        // box partly behind the camera is bounded by its front points alone.
        if (screen.z <= 0) {
            return;
        }
        low = glm::min(low, engine::Vector2(screen));
        high = glm::max(high, engine::Vector2(screen));
        farthest = std::max(farthest, screen.z);
        any = true;
    }
    engine::Rect Rect() const { return any ? engine::Rect::MinMax(low, high) : engine::Rect(); }
};

} // namespace

const RoomsOnScreen::Area& RoomsOnScreen::Of(const engine::Camera& camera) {
    // The area only moves when the camera or a room does: the inputs of the last projection are kept and the
    // corners projected again only when one of them differs.
    struct RoomPlace {
        engine::Vector3 start;
        engine::Vector3 end;
        float wallHeight = 0;
        // Exact comparison is enough: unchanged inputs repeat the same values, and the smallest
        // change has to trigger a new projection.
        bool operator==(const RoomPlace&) const = default;
    };
    struct Inputs {
        const engine::Camera* camera = nullptr;
        engine::Matrix4 view{0.0f};
        engine::Matrix4 projection{0.0f};
        engine::Rect pixels;
        std::vector<RoomPlace> rooms;
        bool operator==(const Inputs&) const = default;
    };
    static std::int64_t frame = -1;
    static Inputs last;
    static Inputs now;
    static Area area;
    // last.camera is the camera the stored area belongs to, so a second camera asking in the same
    // frame does not get the first one's rectangles.
    if (frame == engine::Time::FrameCount() && last.camera == &camera) {
        return area;
    }
    frame = engine::Time::FrameCount();
    now.camera = &camera;
    now.view = camera.ViewMatrix();
    now.projection = camera.ProjectionMatrix();
    now.pixels = camera.PixelRect();
    now.rooms.clear();
    LevelControl* level = LevelControl::Instance();
    // Without a level the list is empty, which differs from the inputs of a built one and so
    // clears the old rectangles.
    for (const auto& room : level != nullptr ? level->Rooms() : std::vector<engine::Ref<RoomDef>>{}) {
        if (room && room->StartPoint() != nullptr) {
            now.rooms.push_back({room->StartPoint()->Position(), room->EndPointPos(), room->WallHeight()});
        }
    }
    // The bottle moves every frame of a flight: its surroundings are projected each frame, the rooms not.
    Bounds bottle;
    if (const BottleControl* control = BottleControl::Instance();
        control != nullptr && level != nullptr && level->IsBuilt()) {
        const engine::ScreenProjection view = camera.Projector();
        const engine::Vector3 centre = control->GetTransform().Position();
        // Four corners of an upright square in the bottle's plane: a bottle at x 5, y 1 gives x 4
        // to 6 and y 0 to 2.
        for (const float dx : {-BOTTLE_REACH, BOTTLE_REACH}) {
            for (const float dy : {-BOTTLE_REACH, BOTTLE_REACH}) {
                bottle.Add(view, centre + engine::Vector3(dx, dy, 0));
            }
        }
    }
    // Stored before the comparison below, because the early return must still hand out this
    // frame's bottle.
    area.bottle = bottle.Rect();
    if (now == last) {
        return area;
    }
    // From here the new inputs are in last. The old ones move to now, whose room list is cleared
    // and refilled by the next refresh.
    std::swap(last, now);
    const engine::ScreenProjection projection{last.view, last.projection, last.pixels};
    area.rooms.clear();
    area.walls.clear();
    for (const RoomPlace& room : last.rooms) {
        // With a wall of 5 the outline is 3 high at the front edge and 5 at the back; an outdoor
        // room is 2 high at both.
        const float top = room.wallHeight > 0 ? room.wallHeight : OUTDOOR_HEIGHT;
        Bounds outline;
        Bounds wall;
        for (const float x : {room.start.x, room.end.x}) {
            for (const float y : {0.0f, std::min(top, PLAY_HEIGHT)}) {
                // Towards the camera is lower z: a room starting at z 10 has its front edge at 7.7
                // and its back wall at 11.3.
                outline.Add(projection, {x, y, room.start.z - FRONT});
            }
            for (const float y : {0.0f, top}) {
                outline.Add(projection, {x, y, room.start.z + WALL_Z});
            }
            for (const float y : {0.0f, room.wallHeight}) {
                wall.Add(projection, {x, y, room.start.z + WALL_Z});
            }
        }
        if (outline.any) {
            area.rooms.push_back(outline.Rect());
        }
        // An outdoor room has no wall: what stands behind it is in plain view.
        if (wall.any && room.wallHeight > 0) {
            // The depth of the wall's farthest corner is kept, so a point counts as behind only
            // when it is deeper than the whole wall.
            area.walls.push_back({wall.Rect(), wall.farthest});
        }
    }
    return area;
}

bool RoomsOnScreen::Area::Covers(const engine::Rect& rect) const {
    // The width test passes over the empty rectangle left when no bottle corner is in front of the
    // camera.
    if (bottle.width > 0 && bottle.Overlaps(rect)) {
        return true;
    }
    return std::any_of(rooms.begin(), rooms.end(),
                       [&](const engine::Rect& room) { return room.Overlaps(rect); });
}

// Tests the corners of an upright rectangle, half a unit to each side of the feet and height tall.
// All four must lie behind the same wall, so a figure hidden partly by one wall and partly by its
// neighbour counts as visible.
bool RoomsOnScreen::HidesFigure(const engine::Camera& camera, const engine::Vector3& feet, float height) {
    constexpr float HALF_WIDTH = 0.5f;
    const Area& area = Of(camera);
    if (area.walls.empty()) {
        return false;
    }
    const engine::ScreenProjection projection = camera.Projector();
    for (const Wall& wall : area.walls) {
        bool hidden = true;
        for (const float dx : {-HALF_WIDTH, HALF_WIDTH}) {
            for (const float dy : {0.0f, height}) {
                const engine::Vector3 screen = projection.ToScreen(feet + engine::Vector3(dx, dy, 0));
                // One corner that fails clears the flag for this wall. A corner behind the camera
                // fails too, since a stored wall depth is above zero.
                hidden = hidden && screen.z > wall.depth && wall.rect.Contains(engine::Vector2(screen));
            }
        }
        if (hidden) {
            return true;
        }
    }
    return false;
}

} // namespace upright
