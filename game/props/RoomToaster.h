#pragma once
#include <string_view>

#include "engine/assets/ComponentFields.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Rigidbody;
}

namespace upright {

// A toaster that launches the bottle again whenever it enters, and pops its two toasts 0.1 s later.
class RoomToaster : public engine::Component {
public:
    std::string_view TypeName() const override { return "RoomToaster"; }
    static void DescribeFields(engine::ComponentFields<RoomToaster>& fields);

    static constexpr float POP_DELAY = 0.1f;
    static constexpr float POP_HEIGHT = 0.5f;

    RoomToaster() { SetWantsFrameHooks(false); }

    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Routine TriggerToasts();

    engine::Ref<engine::Rigidbody> firstToast;
    engine::Ref<engine::Rigidbody> secondToast;
};

} // namespace upright
