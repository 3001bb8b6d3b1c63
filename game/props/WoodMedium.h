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

// A single log that rolls to rotation degrees about Z after the bottle leaves its trigger, then falls
// under physics.
class WoodMedium : public engine::Component {
public:
    std::string_view TypeName() const override { return "WoodMedium"; }
    static void DescribeFields(engine::ComponentFields<WoodMedium>& fields);

    WoodMedium() { SetWantsFrameHooks(false); }
    bool IsTriggered() const { return m_isTrigger; }

    void Awake() override;
    void OnDisable() override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void Trigger();

    float time = 1;
    float rotation = 45;
    engine::Ref<engine::Rigidbody> body;
    bool m_isTrigger = false;
    engine::Tween tweener;
};

} // namespace upright
