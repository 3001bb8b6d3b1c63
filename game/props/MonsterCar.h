#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/assets/ComponentFields.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace upright {

// A monster truck the bottle rides: the first touch drives it to the world X of destination with its wheels
// spinning and its halo lit while the bottle is on; every touch makes the bottle ride again.
class MonsterCar : public engine::Component {
public:
    std::string_view TypeName() const override { return "MonsterCar"; }
    static void DescribeFields(engine::ComponentFields<MonsterCar>& fields);

    static inline const std::string ENGINE_SOUND = "SoundEffect/monster_truck";

    MonsterCar() { SetWantsFrameHooks(false); }
    bool Moving() const { return moving; }
    const engine::Tween& MoveTween() const { return moveTween; }
    std::size_t WheelSpins() const { return rotateTweens.size(); }

    void OnDisable() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;

private:
    void AnimateMove();
    void AnimateWheels();
    void SetHalo(bool on);

    engine::Ref<engine::Transform> thisTransform;
    std::vector<engine::Ref<engine::Transform>> wheels;
    engine::Ref<engine::GameObject> lightHalo;
    engine::Ref<engine::Transform> destination;
    float duration = 0;
    bool moving = false;
    engine::Tween moveTween;
    std::vector<engine::Tween> rotateTweens;
};

} // namespace upright
