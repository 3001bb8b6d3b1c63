#pragma once
#include <string_view>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/assets/ComponentFields.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Rigidbody;
}

namespace upright {

// A mailbox whose door (child "Door") swings open to rotation degrees about X when the bottle touches
// it, and whose loose parts (every body in it) fall.
class MailBox : public engine::Component {
public:
    std::string_view TypeName() const override { return "MailBox"; }
    static void DescribeFields(engine::ComponentFields<MailBox>& fields);

    MailBox() { SetWantsFrameHooks(false); }
    bool InRotate() const { return inRotate; }

    void Awake() override;
    void OnDisable() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    void Trigger();

    float rotation = 130;
    float time = 1;
    engine::Ref<engine::Transform> m_Door;
    std::vector<engine::Ref<engine::Rigidbody>> m_Bodies;
    bool inRotate = false;
    engine::Tween m_DoorTween;
};

} // namespace upright
