#pragma once
#include <string_view>

#include "engine/anim/Tween.h"
#include "engine/core/Component.h"

namespace upright {

// A bird house whose bird (the first child) pops out while the bottle touches it and back in after.
class BirdHouse : public engine::Component {
public:
    std::string_view TypeName() const override { return "BirdHouse"; }

    static constexpr float OUT_Z = 0.14f;
    static constexpr float IN_Z = -0.21f;

    BirdHouse() { SetWantsFrameHooks(false); }
    bool IsTriggered() const { return m_isTrigger; }

    void OnDisable() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;

private:
    void Trigger();
    void MoveBird(float z, float seconds);

    bool m_isTrigger = false;
    engine::Tween tweener;
};

} // namespace upright
