/*
 * Turns the record level's table row into a chain of rooms in the world and then keeps score of
 * the bottle's way through it. Room loads only fill numbered slots, while a routine takes the
 * slots in order and lays each room at the end point of the one before. Errors during a build meet
 * in one failure path that clears the level and tells the GameManager. A generation number ties
 * every load and routine to its build, so late results of an older one are dropped. Revive swaps a
 * single room in place and leaves the rest of the chain standing.
 */
#include "game/gameplay/LevelControl.h"

#include <algorithm>
#include <any>
#include <exception>
#include <utility>

#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/EventDispatcher.h"
#include "game/core/EventID.h"
#include "game/data/ResLoadParam.h"
#include "game/data/ResourceItem.h"
#include "game/data/ResourcesManager.h"
#include "game/data/TableLoader.h"
#include "game/flow/GameDataManager.h"
#include "game/flow/GameManager.h"
#include "game/gameplay/BottleControl.h"
#include "game/gameplay/Config.h"

namespace upright {
namespace {

// What a load of this builder carries back: which build asked, and for which slot or room.
struct BuildTicket {
    // Compared with m_BuildGeneration when the load arrives; a mismatch means the result belongs
    // to a build that has ended.
    int generation = 0;
    // Slot in m_LevelBuildMask for a listed room; the finish loads pass 0 and do not read it.
    int index = 0;
    // Held as a Ref because the room can be destroyed while its finish platform is still loading;
    // empty for the other loads.
    engine::Ref<RoomDef> room;
};

std::shared_ptr<ResLoadParam> Ticket(int generation, int index, RoomDef* room = nullptr) {
    return std::make_shared<ResLoadParam>(
        std::any(BuildTicket{generation, index, engine::Ref<RoomDef>(room)}));
}

const BuildTicket* TicketOf(const std::shared_ptr<ResLoadParam>& param) {
    // The pointer form of any_cast gives nullptr for a parameter of another type instead of
    // throwing. The result points into param, so it must not outlive it.
    return param ? std::any_cast<BuildTicket>(&param->CustomParam()) : nullptr;
}

// A missing row and an unreadable table both come back as nullptr, so callers need just one
// failure test; only the unreadable table is logged here.
template <typename T> std::shared_ptr<const T> FindRow(int key) {
    try {
        return TableLoader<int, T>::GetItem(key);
    } catch (const std::exception& error) {
        engine::Log::Exception(error);
        return nullptr;
    }
}

} // namespace

void LevelControl::SetUpWorld() {
    // Comes before all else so that loads and the routine of a build still under way stop matching
    // before the state they would write is reset.
    ++m_BuildGeneration;
    m_Built = false;
    m_BuildFailed = false;
    m_BuildError.clear();
    m_RoomsDone = false;
    m_FinishPending = 0;
    m_FinishRoomPending = false;
    const int record = GameDataManager::Instance()->CurRecordLevel();
    const auto level = FindRow<Level>(record);
    // The level row is needed even when UseRoomList has put a list in place, because the lookup
    // runs before that list is considered.
    if (!level) {
        FailBuild("LevelControl: no level row for level " + std::to_string(record) + " in Table/" +
                  Level::TABLE_NAME + ".csv");
        return;
    }
    SetCurLevel(level);
    if (!m_CurRoomList) {
        FailBuild("LevelControl: no room list " + std::to_string(level->room) + " for level " +
                  std::to_string(record) + " in Table/" + RandomRoom::TABLE_NAME + ".csv");
        return;
    }
    // An empty list would leave no slot to build, and so no first room to stand the bottle in.
    if (m_CurRoomList->roomList.empty()) {
        FailBuild("LevelControl: room list " + std::to_string(m_CurRoomList->id) + " names no rooms");
        return;
    }
    BuildLevel();
}

std::shared_ptr<const Level> LevelControl::CurLevel() {
    if (!m_CurLevel) {
        m_CurLevel = FindRow<Level>(GameDataManager::Instance()->CurRecordLevel());
    }
    return m_CurLevel;
}

void LevelControl::SetCurLevel(std::shared_ptr<const Level> level) {
    m_CurLevel = std::move(level);
    // A list set through UseRoomList wins over the table; without one, a null level gives a null
    // list.
    m_CurRoomList = m_RoomListInPlace ? m_RoomListInPlace
                    : m_CurLevel      ? FindRow<RandomRoom>(m_CurLevel->room)
                                      : nullptr;
    GameDataManager& data = *GameDataManager::Instance();
    // Each call grants one more free revive, so selecting the same level twice adds two.
    data.SetFreeReviveNum(data.FreeReviveNum() + 1);
    // One empty slot per listed room; OnRoomLoaded fills them and BuildRoutine waits on them, so
    // the size must match the list before any load is asked for.
    m_LevelBuildMask.assign(m_CurRoomList ? m_CurRoomList->roomList.size() : 0, nullptr);
    m_CurLevelPosition = LevelPosition{};
    if (m_CurRoomList) {
        const auto& positions = Config::LevelPosConfig();
        const auto found = positions.find(m_CurRoomList->levelPos);
        if (found != positions.end()) {
            // An unknown position key is logged but does not stop the build: the default
            // LevelPosition set above stays.
            m_CurLevelPosition = found->second;
        } else {
            engine::Log::Error("LevelControl: no level position " + std::to_string(m_CurRoomList->levelPos) +
                               ", the level stands at the origin");
        }
    }
}

std::shared_ptr<const RandomRoom> LevelControl::CurRoomList() {
    if (!m_CurRoomList && m_RoomListInPlace) {
        m_CurRoomList = m_RoomListInPlace;
    } else if (!m_CurRoomList) {
        if (const auto level = CurLevel()) {
            m_CurRoomList = FindRow<RandomRoom>(level->room);
        }
    }
    return m_CurRoomList;
}

void LevelControl::BuildLevel() {
    m_CurDistance = 0;
    m_StartX = 0;
    m_DistanceRequired = 0;
    m_CurrentProgress = 0;
    // The old rooms must go before the empty room is added: it has to take index 0 so that the
    // first listed room lands on SPWAN_ROOM_INDEX.
    ClearLevel();
    lastSpawnedPosition = m_CurLevelPosition.m_StartPos;
    if (AddRoomSync(EMPTY_ROOM) == nullptr) {
        FailBuild(std::string("LevelControl: the empty room ") + ROOM_PATH + EMPTY_ROOM +
                  " could not be built");
        return;
    }
    const int generation = m_BuildGeneration;
    const auto& names = m_CurRoomList->roomList;
    // All loads are queued at once and may finish in any order; the index in the ticket brings
    // each result back to its own slot.
    for (std::size_t i = 0; i < names.size(); ++i) {
        ResourcesManager::Instance()->LoadAssetAsync(
            ROOM_PATH + names[i], ResLoadCallback(this, &LevelControl::OnRoomLoaded),
            Ticket(generation, static_cast<int>(i)), TaskPriority::Normal);
    }
    StartRoutine(BuildRoutine(generation));
}

void LevelControl::OnRoomLoaded(const std::shared_ptr<ResourceItem>& item,
                                const std::shared_ptr<ResLoadParam>& param) {
    const BuildTicket* ticket = TicketOf(param);
    // The generation is tested before the index is used, since a newer build may have a shorter
    // list. The slot number from an old ticket would then point at the wrong room or past the end.
    if (ticket == nullptr || ticket->generation != m_BuildGeneration ||
        ticket->index >= static_cast<int>(m_LevelBuildMask.size())) {
        return;
    }
    const std::string path = ROOM_PATH + m_CurRoomList->roomList[static_cast<std::size_t>(ticket->index)];
    // A load that found nothing still fills its slot, so the build reaches it and reports it.
    m_LevelBuildMask[static_cast<std::size_t>(ticket->index)] =
        item ? item : std::make_shared<ResourceItem>(path, nullptr);
}

engine::Routine LevelControl::BuildRoutine(int generation) {
    for (std::size_t i = 0; i < m_LevelBuildMask.size(); ++i) {
        // Waits for slot i even when later ones are ready: with slots 0 and 2 filled, room 0 is
        // built and the routine stays at slot 1. The generation comes first in the test so that a
        // mask resized by a newer build is not indexed.
        while (generation == m_BuildGeneration && !m_LevelBuildMask[i]) {
            co_await engine::NextFrame{};
        }
        if (generation != m_BuildGeneration) {
            co_return;
        }
        // BuildRoom has already reported the failure through FailBuild, so the routine just ends.
        if (!BuildRoom(static_cast<int>(i))) {
            co_return;
        }
    }
    RoomDef* last = m_Rooms.empty() ? nullptr : m_Rooms.back().Get();
    if (last == nullptr) {
        FailBuild("LevelControl: the last room is gone before the finish");
        co_return;
    }
    AddFinish(*last);
    // The finish room, when one is needed, goes before the trailing empty room: the chain stays unbroken.
    while (generation == m_BuildGeneration && m_FinishRoomPending) {
        co_await engine::NextFrame{};
    }
    // Also catches a failed finish: FailBuild clears m_FinishRoomPending, which ends the wait
    // above, and raises the generation, which stops the routine here.
    if (generation != m_BuildGeneration) {
        co_return;
    }
    if (AddRoomSync(EMPTY_ROOM) == nullptr) {
        FailBuild(std::string("LevelControl: the empty room ") + ROOM_PATH + EMPTY_ROOM +
                  " could not be built");
        co_return;
    }
    // Set only after the trailing room stands. The finish platform may still be loading; in that
    // case CheckBuilt does nothing now and OnFinishPlatformLoaded calls it again.
    m_RoomsDone = true;
    CheckBuilt();
}

bool LevelControl::BuildRoom(int index) {
    const std::string& name = m_CurRoomList->roomList[static_cast<std::size_t>(index)];
    RoomDef* room = InstantiateRoom(name, m_LevelBuildMask[static_cast<std::size_t>(index)]);
    if (room == nullptr) {
        FailBuild("LevelControl: room " + std::to_string(index) + " (" + ROOM_PATH + name +
                  ") could not be built; the level stops there");
        return false;
    }
    // The room has to be placed before its spawn point and end point are read below, as both are
    // used as world positions.
    AppendRoom(*room);
    if (index == 0) {
        const std::optional<float> spawnX = SpawnX(m_Rooms[SPWAN_ROOM_INDEX].Get());
        if (!spawnX) {
            FailBuild("LevelControl: room " + std::string(ROOM_PATH) + name +
                      " has no spawn point for the bottle");
            return false;
        }
        m_LastCheckpoint = m_Rooms[SPWAN_ROOM_INDEX]->SpawnPoint()->Position();
        // Makes sure a bottle exists before BottleControl::Instance() is used on the next lines.
        if (!SetupBottle()) {
            FailBuild(std::string("LevelControl: the bottle ") + BOTTLE_PATH + " could not be built");
            return false;
        }
        BottleControl::Instance()->SpawnAtPosition(m_LastCheckpoint);
        m_StartX = m_LastCheckpoint.x;
    }
    if (index == static_cast<int>(m_LevelBuildMask.size()) - 1) {
        // Measured from the first room's spawn point to the end of the last listed room, so a
        // separate finish room and the trailing room do not count. With the spawn at x 2 and the
        // end at x 50 it is 48.
        m_DistanceRequired = m_Rooms.back()->EndPointPos().x - *SpawnX(m_Rooms[SPWAN_ROOM_INDEX].Get());
    }
    return true;
}

RoomDef* LevelControl::InstantiateRoom(const std::string& name, const std::shared_ptr<ResourceItem>& item) {
    const auto room = item ? item->ResourceAs<engine::Template>() : nullptr;
    if (!room) {
        engine::Log::Error("LevelControl: room template " + std::string(ROOM_PATH) + name + " did not load");
        return nullptr;
    }
    engine::GameObject* object = room->Instantiate();
    RoomDef* def = object ? object->GetComponent<RoomDef>() : nullptr;
    if (def == nullptr) {
        engine::Log::Error("LevelControl: room template " + std::string(ROOM_PATH) + name +
                           " has no RoomDef");
        // The object is in no list yet, so ClearLevel would not find it; it has to be destroyed
        // here.
        if (object != nullptr) {
            engine::Destroy(object);
        }
        return nullptr;
    }
    // The name is needed later: ReviveLevel loads the room again by it, and AddFinish recognises
    // the finish room by it.
    def->RoomName = name;
    return def;
}

RoomDef* LevelControl::AddRoomSync(const std::string& name) {
    RoomDef* room = InstantiateRoom(name, ResourcesManager::Instance()->LoadAssetSync(ROOM_PATH + name));
    if (room != nullptr) {
        AppendRoom(*room);
    }
    return room;
}

// Adds to m_RoomStartX and m_Rooms together, so that one index fits both; SleepRoomsBehind relies
// on that. A room placed at x 10 that ends at x 25 makes the next one start at 25.
void LevelControl::AppendRoom(RoomDef& room) {
    m_RoomStartX.push_back(lastSpawnedPosition.x);
    room.PlaceOnPosition(lastSpawnedPosition);
    lastSpawnedPosition = room.EndPointPos();
    const std::size_t placed = m_Rooms.size();
    // The leading room (index 0) is left as it is, the bottle's start room hides its spawn point
    // and later rooms show theirs.
    if (placed > 1) {
        room.ShowSpawnPoint();
    } else if (placed == 1) {
        room.HideSpawnPoint();
    }
    m_Rooms.emplace_back(&room);
}

void LevelControl::AddFinish(RoomDef& room) {
    const int generation = m_BuildGeneration;
    if (room.FinishPos() != nullptr) {
        // Counted before the load is asked for, so CheckBuilt cannot pass while the platform is
        // outstanding. A count rather than a flag, because a revive can ask for a second platform
        // while the first is still loading.
        ++m_FinishPending;
        ResourcesManager::Instance()->LoadAssetAsync(
            std::string(ROOM_PATH) + FINISH_PLATFORM,
            ResLoadCallback(this, &LevelControl::OnFinishPlatformLoaded), Ticket(generation, 0, &room),
            TaskPriority::Normal);
        return;
    }
    // Without this stop, a finish room that has no finishPos would ask for another finish room
    // again and again.
    if (room.RoomName == FINISH_ROOM) {
        FailBuild(std::string("LevelControl: ") + ROOM_PATH + FINISH_ROOM + " has no finishPos");
        return;
    }
    m_FinishRoomPending = true;
    ResourcesManager::Instance()->LoadAssetAsync(std::string(ROOM_PATH) + FINISH_ROOM,
                                                 ResLoadCallback(this, &LevelControl::OnFinishRoomLoaded),
                                                 Ticket(generation, 0), TaskPriority::Normal);
}

void LevelControl::OnFinishPlatformLoaded(const std::shared_ptr<ResourceItem>& item,
                                          const std::shared_ptr<ResLoadParam>& param) {
    const BuildTicket* ticket = TicketOf(param);
    if (ticket == nullptr || ticket->generation != m_BuildGeneration) {
        return;
    }
    // Only a ticket of the current build counts down; SetUpWorld and FailBuild set the count to 0
    // themselves, so a stale one would push it below zero.
    --m_FinishPending;
    RoomDef* room = ticket->room.Get();
    if (room == nullptr || room->IsPendingDestroy()) {
        CheckBuilt(); // the room was rebuilt meanwhile; its successor asked for its own platform
        return;
    }
    const auto platform = item ? item->ResourceAs<engine::Template>() : nullptr;
    engine::GameObject* object = platform ? platform->Instantiate(&room->GetTransform()) : nullptr;
    if (object == nullptr) {
        FailBuild(std::string("LevelControl: the finish platform ") + ROOM_PATH + FINISH_PLATFORM +
                  " could not be built");
        return;
    }
    // FinishPos was checked in AddFinish before this load was asked for.
    object->GetTransform().SetPosition(room->FinishPos()->Position());
    CheckBuilt();
}

void LevelControl::OnFinishRoomLoaded(const std::shared_ptr<ResourceItem>& item,
                                      const std::shared_ptr<ResLoadParam>& param) {
    const BuildTicket* ticket = TicketOf(param);
    if (ticket == nullptr || ticket->generation != m_BuildGeneration) {
        return;
    }
    // Lets BuildRoutine go on to the trailing room. It looks at the flag again on a later frame,
    // after this call has appended the finish room.
    m_FinishRoomPending = false;
    RoomDef* room = InstantiateRoom(FINISH_ROOM, item);
    if (room == nullptr) {
        FailBuild(std::string("LevelControl: the finish room ") + ROOM_PATH + FINISH_ROOM +
                  " could not be built");
        return;
    }
    AddFinish(*room);
    AppendRoom(*room);
}

bool LevelControl::SetupBottle() {
    // A bottle that is already there is kept and used again; only a new one is loaded and given
    // its direction.
    if (BottleControl::Instance() == nullptr) {
        const auto bottle = ResourcesManager::Instance()->LoadAssetSync<engine::Template>(BOTTLE_PATH);
        engine::GameObject* object = bottle ? bottle->Instantiate() : nullptr;
        BottleControl* control = object ? object->GetComponent<BottleControl>() : nullptr;
        if (control == nullptr) {
            engine::Log::Error(std::string("LevelControl: ") + BOTTLE_PATH + " has no BottleControl");
            if (object != nullptr) {
                engine::Destroy(object);
            }
            return false;
        }
        control->ChangeMoveDirection(Direction::Right);
    }
    BottleControl::Instance()->HideSteam();
    return true;
}

void LevelControl::FailBuild(const std::string& error) {
    // Later loads and the routine of this build see a new generation and stop.
    ++m_BuildGeneration;
    m_Built = false;
    m_BuildFailed = true;
    m_BuildError = error;
    // Both are reset by hand because the callbacks that would clear them no longer match the
    // generation.
    m_FinishRoomPending = false;
    m_FinishPending = 0;
    engine::Log::Error(error);
    ClearLevel();
    GameManager::Instance()->OnLevelBuildFailed(error);
}

// Called from each step that can be the last one to finish. The m_Built test keeps
// BUILD_LEVEL_DONE to one per build, also when a revive loads a new finish platform later.
void LevelControl::CheckBuilt() {
    if (m_Built || m_BuildFailed || !m_RoomsDone || m_FinishPending > 0 || m_FinishRoomPending) {
        return;
    }
    // Set before the event, so that listeners asking IsBuilt already get true.
    m_Built = true;
    engine::Log::Info("LevelControl: level built, " + std::to_string(m_Rooms.size()) + " rooms");
    EventDispatcher::TriggerEvent(EventID::BUILD_LEVEL_DONE);
}

void LevelControl::ClearLevel() {
    for (const auto& room : m_Rooms) {
        if (room) {
            engine::Destroy(&room->GetGameObject());
        }
    }
    m_Rooms.clear();
    m_RoomStartX.clear();
    // The index belongs to the emptied lists and would point past the end of a shorter new level.
    m_BottleRoom = 0;
}

std::optional<float> LevelControl::SpawnX(const RoomDef* room) {
    if (room == nullptr || room->SpawnPoint() == nullptr) {
        return std::nullopt;
    }
    return room->SpawnPoint()->Position().x;
}

// Walks back from the end to the first room whose spawn point lies behind the bottle. With spawn
// points at x 2, 20 and 40 in rooms 1 to 3 and the bottle at x 35, that is room 2. A bottle behind
// all of them gets SPWAN_ROOM_INDEX, and the leading empty room is never chosen.
int LevelControl::ReviveRoomIndex(float bottleX) const {
    const int last = static_cast<int>(m_Rooms.size()) - 1;
    for (int k = last; k >= 0; --k) {
        const std::optional<float> spawnX = SpawnX(m_Rooms[static_cast<std::size_t>(k)].Get());
        if (spawnX && *spawnX < bottleX) {
            // The trailing empty room is no place to play on: revive in the room before it.
            const int chosen = k == last ? k - 1 : k;
            return std::max(chosen, SPWAN_ROOM_INDEX);
        }
    }
    return SPWAN_ROOM_INDEX;
}

bool LevelControl::ReviveLevel() {
    BottleControl* bottle = BottleControl::Instance();
    if (bottle == nullptr || static_cast<int>(m_Rooms.size()) <= SPWAN_ROOM_INDEX) {
        engine::Log::Error("LevelControl: nothing to revive in, the level is not built");
        return false;
    }
    const float bottleX = bottle->GetTransform().Position().x;
    const int k = ReviveRoomIndex(bottleX);
    RoomDef* old = m_Rooms[static_cast<std::size_t>(k)].Get();
    RoomDef* room = old;
    if (old != nullptr) {
        // Switched off before its copy is made, so that the two are not active in the same place.
        old->GetGameObject().SetActive(false);
        RoomDef* fresh = InstantiateRoom(
            old->RoomName, ResourcesManager::Instance()->LoadAssetSync(ROOM_PATH + old->RoomName));
        if (fresh != nullptr) {
            // Taking over the old position keeps the neighbours joined and the room's entry in
            // m_RoomStartX true. AppendRoom would put the copy at the end of the chain instead.
            fresh->GetTransform().SetPosition(old->GetTransform().Position());
            m_Rooms[static_cast<std::size_t>(k)] = fresh;
            // The room before the trailing one carries the finish, index 4 of 6 for example. Its
            // platform was added after loading, so the fresh copy needs its own. The FinishPos
            // test keeps AddFinish from asking for a finish room here.
            if (k == static_cast<int>(m_Rooms.size()) - 2 && fresh->FinishPos() != nullptr) {
                AddFinish(*fresh);
            }
            engine::Destroy(&old->GetGameObject());
            room = fresh;
        } else {
            // The old room stays: the player revives in it as it is rather than over a hole.
            engine::Log::Error("LevelControl: room " + old->RoomName + " could not be rebuilt, keeping it");
            old->GetGameObject().SetActive(true);
        }
    }
    // The previous checkpoint stands when the room is gone or has neither a save point behind the
    // bottle nor a spawn point.
    engine::Vector3 point = m_LastCheckpoint;
    if (room != nullptr) {
        const auto& saves = room->SavePoints();
        const engine::Transform* chosen = nullptr;
        // Searches from the back and takes the first save point behind the bottle, which is the
        // nearest one as long as the list runs forward in x. With points at 10, 20 and 30 and the
        // bottle at 24, it is 20.
        for (auto it = saves.rbegin(); it != saves.rend(); ++it) {
            if (*it && (*it)->Position().x < bottleX) {
                chosen = it->Get();
                break;
            }
        }
        if (chosen == nullptr) {
            chosen = room->SpawnPoint();
        }
        if (chosen != nullptr) {
            point = chosen->Position();
        }
    }
    m_LastCheckpoint = point;
    bottle->ReviveAtPosition(m_LastCheckpoint);
    return true;
}

void LevelControl::SleepRoomsBehind(float bottleX) {
    const int last = static_cast<int>(m_RoomStartX.size()) - 1;
    // Moves on from the last known room instead of searching the whole chain. With starts at 0,
    // 10, 25 and 40 and the bottle at 27, it ends at index 2; a bottle exactly on a start belongs
    // to the room that begins there.
    while (m_BottleRoom < last && m_RoomStartX[static_cast<std::size_t>(m_BottleRoom + 1)] <= bottleX) {
        ++m_BottleRoom;
    }
    while (m_BottleRoom > 0 && m_RoomStartX[static_cast<std::size_t>(m_BottleRoom)] > bottleX) {
        --m_BottleRoom;
    }
    // The room behind the bottle's stays awake: the bottle may still touch it, and a revive may go there.
    for (int k = 0; k < static_cast<int>(m_Rooms.size()); ++k) {
        RoomDef* room = m_Rooms[static_cast<std::size_t>(k)].Get();
        // With the bottle in room 3, rooms 0 and 1 sleep and everything from room 2 onward is
        // awake.
        const bool awake = k >= m_BottleRoom - 1;
        if (room != nullptr && room->Asleep() == awake) {
            room->SetAsleep(!awake);
        }
    }
}

void LevelControl::Update() {
    // The Ref reads null once the bottle is destroyed, so a new bottle is picked up here by
    // itself.
    if (!m_BottleTra) {
        BottleControl* bottle = BottleControl::Instance();
        if (bottle == nullptr) {
            return;
        }
        m_BottleTra = &bottle->GetTransform();
    }
    const float bottleX = m_BottleTra->Position().x;
    if (m_Built) {
        SleepRoomsBehind(bottleX);
    }
    // The required distance stays 0 until the last listed room is built, so this also guards the
    // division below.
    if (GameManager::Instance()->m_GameState != GameState::Play || m_DistanceRequired <= 0) {
        return;
    }
    const float travelled = bottleX - m_StartX;
    // Only a gain of more than 0.1 counts: from 5.0, a reading of 5.05 is ignored and 5.2 is
    // stored. Rolling back changes nothing, which is why progress does not fall.
    if (travelled - m_CurDistance > 0.1f) {
        m_CurDistance = travelled;
    }
    // 12 travelled of 48 required gives 0.25; the clamp holds it at 1 once the bottle goes on into
    // the finish or trailing room.
    m_CurrentProgress = std::clamp(m_CurDistance / m_DistanceRequired, 0.0f, 1.0f);
}

void LevelControl::WarmUpLightShaderVariants() {
    // The renderer builds its light shaders once at start-up, so there is nothing left to warm here.
    m_lightShadersWarm = true;
}

void LevelControl::OnDestroy() {
    ComponentSingleton<LevelControl>::OnDestroy();
    // Makes the tickets still under way stale, so a late load or the build routine does no more
    // work for this level.
    ++m_BuildGeneration;
}

} // namespace upright
