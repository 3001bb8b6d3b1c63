#pragma once
#include <string>
#include <string_view>

#include "engine/assets/ComponentFields.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
}

namespace upright {

// Animation trigger names a template keeps beside its animator; nothing reads them at run time.
class TriggerAnimator : public engine::Component {
public:
    TriggerAnimator() { SetWantsFrameHooks(false); }
    std::string_view TypeName() const override { return "TriggerAnimator"; }
    static void DescribeFields(engine::ComponentFields<TriggerAnimator>& fields);

private:
    engine::Ref<engine::Animator> animator;
    std::string animTrigOnCollide;
    std::string animTrigOnLeave;
    std::string animTrigOnDisable;
};

} // namespace upright
