#pragma once
#include <string_view>

#include "engine/assets/ComponentFields.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Rigidbody;
}

namespace upright {

// Puts a prop back where its template placed it whenever it goes inactive, so a room that comes back
// starts as authored: position, rotation, and the body's speed (the spin is kept).
class RoomObjectResetter : public engine::Component {
public:
    std::string_view TypeName() const override { return "RoomObjectResetter"; }
    static void DescribeFields(engine::ComponentFields<RoomObjectResetter>& fields);

    RoomObjectResetter() { SetWantsFrameHooks(false); }

    void Awake() override;
    void OnDisable() override;

private:
    bool resetPosition = false;
    bool resetRotation = false;
    bool resetRigidbody = false;
    engine::Ref<engine::Rigidbody> thisRigidbody;
    engine::Vector3 m_Position{0, 0, 0};
    engine::Quaternion m_Rotation{1, 0, 0, 0};
};

} // namespace upright
