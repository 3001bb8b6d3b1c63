#pragma once
#include <string_view>

#include "engine/anim/Tween.h"
#include "engine/assets/ComponentFields.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace upright {

// A skateboard that carries the bottle: the first time the bottle enters its trigger the board rolls to
// the world X of destination over duration; every entry makes the bottle ride on the board, every exit
// lets it go. It rides once per activation.
class SkateboardMover : public engine::Component {
public:
    static inline const std::string ROLLING_SOUND = "SoundEffect/skateboard_rolling";

    SkateboardMover() { SetWantsFrameHooks(false); }
    std::string_view TypeName() const override { return "SkateboardMover"; }
    static void DescribeFields(engine::ComponentFields<SkateboardMover>& fields);

    bool Moving() const { return moving; }
    const engine::Tween& Tweener() const { return tweener; }

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnDisable() override;

private:
    engine::Ref<engine::Transform> thisTransform;
    engine::Ref<engine::Transform> destination;
    float duration = 0;
    bool moving = false;
    engine::Tween tweener;
};

} // namespace upright
