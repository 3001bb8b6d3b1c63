#pragma once
#include <string>
#include <string_view>

#include "engine/anim/Tween.h"
#include "engine/assets/ComponentFields.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace upright {

// A mushroom whose cap sinks and springs back when the bottle lands on it, launching it again, once for
// its whole life.
class Mushroom : public engine::Component {
public:
    std::string_view TypeName() const override { return "Mushroom"; }
    static void DescribeFields(engine::ComponentFields<Mushroom>& fields);

    Mushroom() { SetWantsFrameHooks(false); }
    bool IsTriggered() const { return m_isTrigger; }

    void Awake() override;
    void OnDisable() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    engine::Routine Kick();

    engine::Ref<engine::Transform> m_trans;
    std::string m_audio;
    float m_duration = 0.1f;
    float m_offset_y = 0.06f;
    bool m_isTrigger = false;
    engine::Tween tweener;
};

} // namespace upright
