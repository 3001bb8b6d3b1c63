#pragma once
#include <string>
#include <string_view>

#include "engine/assets/ComponentFields.h"
#include "engine/core/Component.h"

namespace upright {

// Plays "SoundEffect/" + soundOnTrigger when the bottle enters the prop's trigger.
class TriggerSound : public engine::Component {
public:
    std::string_view TypeName() const override { return "TriggerSound"; }
    static void DescribeFields(engine::ComponentFields<TriggerSound>& fields);

    TriggerSound() { SetWantsFrameHooks(false); }

    void OnTriggerEnter(engine::Collider& other) override;

private:
    std::string soundOnTrigger;
};

} // namespace upright
