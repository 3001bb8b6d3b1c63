#pragma once
#include <string_view>

#include "engine/anim/Tween.h"
#include "engine/assets/ComponentFields.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Rigidbody;
}

namespace upright {

// A chair that swings to rotation degrees about world Z when the bottle touches it, then falls under
// physics. Its body is kinematic in the template and again whenever the chair is deactivated.
class FaillingChair : public engine::Component {
public:
    FaillingChair() { SetWantsFrameHooks(false); }
    std::string_view TypeName() const override { return "FaillingChair"; }
    static void DescribeFields(engine::ComponentFields<FaillingChair>& fields);

    // Starts the swing, once until deactivated.
    void DoRotation();
    bool InRotate() const { return inRotate; }

    void Awake() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnDisable() override;

private:
    float rotation = 45;
    float time = 1;
    engine::Ref<engine::Rigidbody> rBody;
    bool inRotate = false;
    engine::Tween tweener;
};

} // namespace upright
