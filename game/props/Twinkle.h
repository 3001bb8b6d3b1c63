#pragma once
#include <string_view>

#include "engine/anim/Tween.h"
#include "engine/assets/ComponentFields.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class SpriteRenderer;
}

namespace upright {

// A sparkle that starts blinking at the first touch by anything and blinks for the rest of its life; the
// blink holds while the sparkle is inactive (its room asleep), so a room left behind costs no frame.
class Twinkle : public engine::Component {
public:
    std::string_view TypeName() const override { return "Twinkle"; }
    static void DescribeFields(engine::ComponentFields<Twinkle>& fields);

    Twinkle() { SetWantsFrameHooks(false); }
    bool IsTriggered() const { return m_isTrigger; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    void Trigger();

    engine::Ref<engine::SpriteRenderer> m_spriteRenderer;
    bool m_isTrigger = false;
    engine::Tween tweener;
};

} // namespace upright
