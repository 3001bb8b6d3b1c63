#pragma once
#include <string_view>

#include "engine/assets/ComponentFields.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace upright {

// On the main camera: keeps the level's camera height and depth and follows the bottle along x, only ever
// forward, trailing it by offset.x. Snaps to the bottle on spawn and revive (Align).
class CameraFollow : public engine::Component {
public:
    std::string_view TypeName() const override { return "CameraFollow"; }
    static void DescribeFields(engine::ComponentFields<CameraFollow>& fields);

    // The live camera follower, or nullptr.
    static CameraFollow* Instance() { return s_Instance.Get(); }

    void SetTarget(engine::Transform* target) { trackingObject = target; }
    engine::Transform* Target() const { return trackingObject.Get(); }
    // Puts the camera at (target x, level camera height, level camera depth); nothing without a target.
    void Align();
    const engine::Vector3& Offset() const { return offset; }

    // offset × (sourceAspect.y / sourceAspect.x) / (height / width).
    static engine::Vector3 ScaledOffset(const engine::Vector3& offset, const engine::Vector2& sourceAspect,
                                        float screenWidth, float screenHeight);

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void LateUpdate() override;

private:
    engine::Ref<engine::Transform> trackingObject;
    engine::Vector2 sourceAspect{9.0f, 16.0f};
    engine::Vector3 offset{0.0f};
    bool offsetByAspect = false;
    engine::Vector3 m_followAxis{1.0f, 0.0f, 0.0f};

    static inline engine::Ref<CameraFollow> s_Instance;
};

} // namespace upright
