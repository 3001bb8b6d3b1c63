/*
 * Positions a room by the local offsets of its marker transforms, switches its spawn marker on and
 * off, and puts the whole object to sleep or wakes it.
 */
#include "game/gameplay/RoomDef.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"

namespace upright {

UPRIGHT_COMPONENT(RoomDef);

void RoomDef::DescribeFields(engine::ComponentFields<RoomDef>& fields) {
    fields.Field("startPoint", &RoomDef::startPoint)
        .Field("endPoint", &RoomDef::endPoint)
        .Field("spawnPoint", &RoomDef::spawnPoint)
        .Field("finishPos", &RoomDef::finishPos)
        .Field("savePoints", &RoomDef::savePoints)
        .Field("checkpoint", &RoomDef::checkpoint)
        .Field("canBeLastRoom", &RoomDef::canBeLastRoom)
        .Field("wallHeight", &RoomDef::wallHeight);
}

void RoomDef::PlaceOnPosition(const engine::Vector3& stickPosition) {
    // A start point at local x -3 stuck to x 10 puts the root at 13, so the marker lands on 10.
    // This holds for a direct child of a root that is neither rotated nor scaled, since the local
    // offset is subtracted as it stands. An unset marker counts as the root itself.
    const engine::Vector3 start = startPoint ? startPoint->LocalPosition() : engine::Vector3(0.0f);
    GetTransform().SetPosition(stickPosition - start);
}

engine::Vector3 RoomDef::EndPointPos() const {
    const engine::Vector3 end = endPoint ? endPoint->LocalPosition() : engine::Vector3(0.0f);
    return GetTransform().Position() + end;
}

void RoomDef::ShowSpawnPoint() {
    if (spawnPoint) {
        spawnPoint->GetGameObject().SetActive(true);
    }
}

void RoomDef::HideSpawnPoint() {
    if (spawnPoint) {
        spawnPoint->GetGameObject().SetActive(false);
    }
}

void RoomDef::SetAsleep(bool asleep) {
    // The flag stands while the props hear the change, so they can tell a sleep from a take-down.
    m_Asleep = true;
    GetGameObject().SetActive(!asleep);
    m_Asleep = asleep;
}

} // namespace upright
