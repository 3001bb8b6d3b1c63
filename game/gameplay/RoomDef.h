#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/ComponentFields.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace upright {

// The root of a room template: where it attaches to the previous room and the next one, where the bottle
// starts or revives, where a finish platform goes when the room ends a level.
class RoomDef : public engine::Component {
public:
    std::string_view TypeName() const override { return "RoomDef"; }
    static void DescribeFields(engine::ComponentFields<RoomDef>& fields);

    // Moves the root so that its start point lands on the position.
    void PlaceOnPosition(const engine::Vector3& stickPosition);
    // Root position + the end point's local position: where the next room attaches.
    engine::Vector3 EndPointPos() const;
    void ShowSpawnPoint();
    void HideSpawnPoint();
    // Puts the room to sleep (inactive: no updates, no bodies in physics) or wakes it. Its props keep their
    // state through a sleep: their resets on going inactive are for a room taken down (RoomSleeps).
    void SetAsleep(bool asleep);
    // Asleep, or still waking: true while its props hear the deactivation and activation of a sleep.
    bool Asleep() const { return m_Asleep; }

    engine::Transform* StartPoint() const { return startPoint.Get(); }
    engine::Transform* EndPoint() const { return endPoint.Get(); }
    engine::Transform* SpawnPoint() const { return spawnPoint.Get(); }
    engine::Transform* FinishPos() const { return finishPos.Get(); }
    const std::vector<engine::Ref<engine::Transform>>& SavePoints() const { return savePoints; }
    bool CanBeLastRoom() const { return canBeLastRoom; }
    // How high its back wall stands; 0 for an outdoor room, open to the street behind it.
    float WallHeight() const { return wallHeight; }
    void SetWallHeight(float height) { wallHeight = height; }

    // The template name the room was built from.
    std::string RoomName;

private:
    engine::Ref<engine::Transform> startPoint;
    engine::Ref<engine::Transform> endPoint;
    engine::Ref<engine::Transform> spawnPoint;
    engine::Ref<engine::Transform> finishPos;
    std::vector<engine::Ref<engine::Transform>> savePoints;
    engine::Ref<engine::Transform> checkpoint;
    bool canBeLastRoom = false;
    float wallHeight = 5.6f;
    bool m_Asleep = false;
};

} // namespace upright
