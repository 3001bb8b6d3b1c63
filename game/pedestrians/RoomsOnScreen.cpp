#include "game/pedestrians/RoomsOnScreen.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/gameplay/LevelControl.h"
#include "game/gameplay/RoomDef.h"

namespace upright {
namespace {

struct Bounds {
    engine::Vector2 low{std::numeric_limits<float>::max()};
    engine::Vector2 high{std::numeric_limits<float>::lowest()};
    float farthest = 0;
    bool any = false;

    void Add(const engine::Camera& camera, const engine::Vector3& point) {
        const engine::Vector3 screen = camera.WorldToScreenPoint(point);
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
    static std::int64_t frame = -1;
    static const engine::Camera* of = nullptr;
    static Area area;
    if (frame == engine::Time::FrameCount() && of == &camera) {
        return area;
    }
    frame = engine::Time::FrameCount();
    of = &camera;
    Bounds volume;
    area.walls.clear();
    LevelControl* level = LevelControl::Instance();
    for (const auto& room : level != nullptr ? level->Rooms() : std::vector<engine::Ref<RoomDef>>{}) {
        if (!room || room->StartPoint() == nullptr) {
            continue;
        }
        const engine::Vector3 start = room->StartPoint()->Position();
        const engine::Vector3 end = room->EndPointPos();
        Bounds wall;
        for (const float x : {start.x, end.x}) {
            for (const float y : {0.0f, HEIGHT}) {
                for (const float z : {start.z - FRONT, start.z + BACK}) {
                    volume.Add(camera, {x, y, z});
                }
            }
            for (const float y : {0.0f, room->WallHeight()}) {
                wall.Add(camera, {x, y, start.z + WALL_Z});
            }
        }
        // An outdoor room has no wall: what stands behind it is in plain view.
        if (wall.any && room->WallHeight() > 0) {
            area.walls.push_back({wall.Rect(), wall.farthest});
        }
    }
    area.any = volume.any;
    area.volume = volume.Rect();
    return area;
}

bool RoomsOnScreen::HidesFigure(const engine::Camera& camera, const engine::Vector3& feet, float height) {
    constexpr float HALF_WIDTH = 0.5f;
    for (const Wall& wall : Of(camera).walls) {
        bool hidden = true;
        for (const float dx : {-HALF_WIDTH, HALF_WIDTH}) {
            for (const float dy : {0.0f, height}) {
                const engine::Vector3 screen = camera.WorldToScreenPoint(feet + engine::Vector3(dx, dy, 0));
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
