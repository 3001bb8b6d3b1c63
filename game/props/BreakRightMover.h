#pragma once
#include <string_view>

#include "engine/anim/Tween.h"
#include "engine/assets/ComponentFields.h"
#include "engine/core/Object.h"
#include "game/props/GenericInteractive.h"

namespace engine {
class Rigidbody;
}

namespace upright {

// A shelf board that tips to angleTurn degrees about world Z once the bottle lands on it, once per
// activation; it turns with move-rotation, so the bottle on it slides off rather than being knocked.
class BreakRightMover : public GenericInteractive {
public:
    std::string_view TypeName() const override { return "BreakRightMover"; }
    static void DescribeFields(engine::ComponentFields<BreakRightMover>& fields);

    void Init() override;
    void MovePlatform();

    float Angle() const { return angle; }
    bool Triggered() const { return triggered; }
    bool Tipping() const { return tweenRot.IsActive(); }

    void OnCollisionEnter(const engine::Collision& collision) override;

protected:
    void OnActivate() override;
    void OnDeactivate() override;

private:
    void Level();

    float angleTurn = -30;
    float timeAnim = 3;
    engine::Ref<engine::Rigidbody> body;
    float angle = 0;
    engine::Tween tweenRot;
    bool triggered = false;
};

} // namespace upright
