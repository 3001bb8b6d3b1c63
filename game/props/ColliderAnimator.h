#pragma once
#include <string>
#include <string_view>

#include "engine/assets/ComponentFields.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
}

namespace upright {

// Sets animation triggers on an animator as the bottle touches the prop, leaves it, and when the prop goes
// inactive.
class ColliderAnimator : public engine::Component {
public:
    std::string_view TypeName() const override { return "ColliderAnimator"; }
    static void DescribeFields(engine::ComponentFields<ColliderAnimator>& fields);

    ColliderAnimator() { SetWantsFrameHooks(false); }

    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;
    void OnDisable() override;

private:
    void Trigger();
    void OnPlayerExit();
    void SetTrigger(const std::string& name);

    engine::Ref<engine::Animator> animator;
    std::string animTrigOnCollide = "onCollide";
    std::string animTrigOnLeave = "onLeave";
    std::string animTrigOnDisable = "onDisable";
};

} // namespace upright
