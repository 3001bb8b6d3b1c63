/*
 * Places its own transform relative to a tracked transform that SetTarget supplies. Align sets the
 * position outright and may move it back; LateUpdate then only ever raises x. Start may rescale
 * offset for the screen shape first, so the offset that LateUpdate subtracts can differ from the
 * tuned one.
 */
#include "game/gameplay/CameraFollow.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Input.h"
#include "game/gameplay/BottleControl.h"
#include "game/gameplay/LevelControl.h"

namespace upright {

UPRIGHT_COMPONENT(CameraFollow);

void CameraFollow::DescribeFields(engine::ComponentFields<CameraFollow>& fields) {
    fields.Field("sourceAspect", &CameraFollow::sourceAspect)
        .Field("offset", &CameraFollow::offset)
        .Field("offsetByAspect", &CameraFollow::offsetByAspect)
        .Field("m_followAxis", &CameraFollow::m_followAxis);
}

engine::Vector3 CameraFollow::ScaledOffset(const engine::Vector3& offset, const engine::Vector2& sourceAspect,
                                           float screenWidth, float screenHeight) {
    // A degenerate shape on either side would scale by infinity or zero: keep the tuned offset.
    if (sourceAspect.x <= 0 || sourceAspect.y <= 0 || screenWidth <= 0 || screenHeight <= 0) {
        return offset;
    }
    const float source = sourceAspect.y / sourceAspect.x;
    const float screen = screenHeight / screenWidth;
    // A 9:16 source gives 1.778 and a 1080 by 2160 screen gives 2.0, so the factor is 0.889 and an
    // offset of 9 becomes 8.
    return offset * (source / screen);
}

void CameraFollow::Awake() {
    s_Instance = this;
}

void CameraFollow::OnEnable() {
    s_Instance = this;
}

void CameraFollow::Start() {
    if (offsetByAspect) {
        // The scaled value replaces the tuned one, so running this twice would scale twice.
        offset = ScaledOffset(offset, sourceAspect, static_cast<float>(engine::Screen::Width()),
                              static_cast<float>(engine::Screen::Height()));
    }
}

void CameraFollow::Align() {
    if (!trackingObject) {
        return;
    }
    engine::Vector3 position = GetTransform().Position();
    if (LevelControl* level = LevelControl::Instance()) {
        const engine::Vector3& camera = level->CurLevelPosition().m_CameraPos;
        position.y = camera.y;
        position.z = camera.z;
    }
    // offset.x is left out here: with the target at 10 and an offset.x of 4, LateUpdate first
    // moves the camera once the target passes 14.
    position.x = trackingObject->Position().x;
    GetTransform().SetPosition(position);
}

void CameraFollow::LateUpdate() {
    if (BottleControl::Instance() == nullptr || !trackingObject) {
        return;
    }
    const float desired = trackingObject->Position().x - offset.x;
    engine::Vector3 position = GetTransform().Position();
    if (position.x < desired) {
        position.x = desired;
        GetTransform().SetPosition(position);
    }
}

} // namespace upright
