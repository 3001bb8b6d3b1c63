#pragma once
#include <string>
#include <string_view>

#include "engine/anim/Tween.h"
#include "engine/assets/ComponentFields.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace upright {

// A police car the bottle rides: its first touch starts the drive to the world X of destination, the
// lights blinking and the siren on. It drives once for its whole life.
class CopCar : public engine::Component {
public:
    std::string_view TypeName() const override { return "CopCar"; }
    static void DescribeFields(engine::ComponentFields<CopCar>& fields);

    static inline const std::string SIREN_SOUND = "SoundEffect/police_car";

    CopCar() { SetWantsFrameHooks(false); }
    bool Moving() const { return moving; }

    void Awake() override;
    void OnDisable() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;

private:
    void Trigger();
    void TriggerLight();
    void TriggerMove();

    engine::Ref<engine::Transform> destination;
    float duration = 0;
    bool m_isTrigger = false;
    bool moving = false;
    engine::Tween moveTween;
};

} // namespace upright
