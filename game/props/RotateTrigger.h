#pragma once
#include <string_view>

#include "engine/anim/Tween.h"
#include "engine/assets/ComponentFields.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace upright {

// A part that turns to m_rotation (local Euler degrees) m_delay seconds after the bottle touches it, over
// m_duration, m_loop times back and forth (0 and 1: once and stay; -1: for ever).
class RotateTrigger : public engine::Component {
public:
    RotateTrigger() { SetWantsFrameHooks(false); }
    std::string_view TypeName() const override { return "RotateTrigger"; }
    static void DescribeFields(engine::ComponentFields<RotateTrigger>& fields);

    bool InRotate() const { return m_inRotate; }

    void Awake() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnDisable() override;

private:
    engine::Routine DoRotation();

    engine::Vector3 m_rotation{270, 90, 60};
    float m_duration = 1;
    engine::Ref<engine::Transform> m_trans;
    int m_loop = 0;
    float m_delay = 0;
    bool m_inRotate = false;
    engine::Tween tweener;
};

} // namespace upright
