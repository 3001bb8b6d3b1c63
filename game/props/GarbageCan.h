#pragma once
#include <string_view>

#include "engine/anim/Tween.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Rigidbody;
}

namespace upright {

// A garbage can that the bottle knocks: it slides to local x = m_target in m_duration seconds
// (move-position), once per activation.
class GarbageCan : public engine::Component {
public:
    std::string_view TypeName() const override { return "GarbageCan"; }

    GarbageCan() { SetWantsFrameHooks(false); }
    bool IsTriggered() const { return m_isTrigger; }

    void Awake() override;
    void OnDisable() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    void Trigger();

    float m_target = 1;
    float m_duration = 0.35f;
    engine::Ref<engine::Rigidbody> body;
    bool m_isTrigger = false;
    float m_X = 0;
    float m_Y = 0;
    engine::Tween tweener;
};

} // namespace upright
