#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "game/core/ComponentSingleton.h"
#include "game/gameplay/Direction.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/LevelPosition.h"
#include "game/gameplay/RandomRoom.h"
#include "game/gameplay/RoomDef.h"

namespace upright {

class ResourceItem;
class ResLoadParam;

// Builds a level: a leading empty room, the level's rooms in list order (loaded through the resource
// queue, built as their loads arrive, strictly in order), the finish, and a trailing empty room. Places
// the bottle on the first room's spawn point, tracks its progress along the chain, and on revive rebuilds
// the room the bottle died in and puts it on the nearest save point behind it.
class LevelControl : public ComponentSingleton<LevelControl> {
public:
    static constexpr const char* ROOM_PATH = "Prefab/Room/";
    static constexpr const char* BOTTLE_PATH = "Prefab/Bottle/Bottle1";
    static constexpr const char* EMPTY_ROOM = "Room_Empty";
    static constexpr const char* FINISH_ROOM = "Room_Finish";
    static constexpr const char* FINISH_PLATFORM = "FinishPlatform";
    // Index of the first real room in Rooms (0 is the leading empty room).
    static constexpr int SPWAN_ROOM_INDEX = 1;

    std::string_view TypeName() const override { return "LevelControl"; }

    // Selects the record level and builds it.
    void SetUpWorld();
    // Rebuilds the room the bottle is in and stands the bottle on the save point behind it; false (logged)
    // when there is no built level or bottle to revive.
    bool ReviveLevel();
    // Destroys every room of the level.
    void ClearLevel();

    // The current level row; looked up for the record level when none was selected (nullptr if missing).
    std::shared_ptr<const Level> CurLevel();
    // Selects the level: its room list, a free revive, empty build slots, its world position.
    void SetCurLevel(std::shared_ptr<const Level> level);
    // The current room list; looked up through the level when none was selected (nullptr if missing).
    std::shared_ptr<const RandomRoom> CurRoomList();
    const LevelPosition& CurLevelPosition() const { return m_CurLevelPosition; }
    // Builds this room list for every level from now on instead of the level's row of the table, so a tool
    // can play a chain of rooms that no level names yet; null goes back to the table.
    void UseRoomList(std::shared_ptr<const RandomRoom> rooms) { m_RoomListInPlace = std::move(rooms); }

    // The rooms in chain order; entries read null once destroyed. Rooms two or more behind the one the
    // bottle is in are inactive: no revive goes back that far, so they cost nothing per frame.
    const std::vector<engine::Ref<RoomDef>>& Rooms() const { return m_Rooms; }
    const engine::Vector3& LastCheckpoint() const { return m_LastCheckpoint; }
    // Share of the chain the bottle has passed, 0..1, never falling within a level.
    float CurrentProgress() const { return m_CurrentProgress; }

    // Every room, the finish and the trailing empty room are in place.
    bool IsBuilt() const { return m_Built; }
    // The last build stopped on a room that could not be loaded or built.
    bool BuildFailed() const { return m_BuildFailed; }
    // Why the last build failed (empty if it did not).
    const std::string& BuildError() const { return m_BuildError; }

    Direction GetDirection() const { return Direction::Right; }
    void SetDirection(Direction direction) { m_direction = direction; }

    // Loads and warms the light shader variants once (room lamps call it).
    void WarmUpLightShaderVariants();

    void Update() override;
    void OnDestroy() override;

private:
    void BuildLevel();
    engine::Routine BuildRoutine(int generation);
    void OnRoomLoaded(const std::shared_ptr<ResourceItem>& item, const std::shared_ptr<ResLoadParam>& param);
    void OnFinishPlatformLoaded(const std::shared_ptr<ResourceItem>& item,
                                const std::shared_ptr<ResLoadParam>& param);
    void OnFinishRoomLoaded(const std::shared_ptr<ResourceItem>& item,
                            const std::shared_ptr<ResLoadParam>& param);
    bool BuildRoom(int index);
    // Instantiates a room template; nullptr (logged) when it did not load or has no RoomDef.
    RoomDef* InstantiateRoom(const std::string& name, const std::shared_ptr<ResourceItem>& item);
    RoomDef* AddRoomSync(const std::string& name);
    void AppendRoom(RoomDef& room);
    // Puts the finish platform on the room, or asks for the finish room when it has no place for one.
    void AddFinish(RoomDef& room);
    bool SetupBottle();
    void FailBuild(const std::string& error);
    void CheckBuilt();
    int ReviveRoomIndex(float bottleX) const;
    // Puts the rooms two or more behind the bottle's to sleep (inactive) and wakes them should it go back.
    void SleepRoomsBehind(float bottleX);
    // The spawn point's world x of a room, or nothing when it has none.
    static std::optional<float> SpawnX(const RoomDef* room);

    std::vector<engine::Ref<RoomDef>> m_Rooms;
    // Where each room of m_Rooms begins along the chain (world x), and the room the bottle was last in.
    std::vector<float> m_RoomStartX;
    int m_BottleRoom = 0;
    engine::Vector3 lastSpawnedPosition{0.0f};
    engine::Vector3 m_LastCheckpoint{0.0f};
    std::vector<std::shared_ptr<ResourceItem>> m_LevelBuildMask;
    std::shared_ptr<const Level> m_CurLevel;
    std::shared_ptr<const RandomRoom> m_CurRoomList;
    std::shared_ptr<const RandomRoom> m_RoomListInPlace;
    LevelPosition m_CurLevelPosition;
    Direction m_direction = Direction::Right;
    float m_CurrentProgress = 0;
    float m_CurDistance = 0;
    float m_StartX = 0;
    float m_DistanceRequired = 0;
    engine::Ref<engine::Transform> m_BottleTra;
    bool m_lightShadersWarm = false;

    // Each build counts up, so loads and routines of an earlier build are ignored.
    int m_BuildGeneration = 0;
    bool m_RoomsDone = false;
    int m_FinishPending = 0;
    // The finish room is asked for when the last room has no finish place; the trailing room waits for it.
    bool m_FinishRoomPending = false;
    bool m_Built = false;
    bool m_BuildFailed = false;
    std::string m_BuildError;
};

} // namespace upright
