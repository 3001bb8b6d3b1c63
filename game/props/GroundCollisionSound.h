#pragma once
#include <string>
#include <string_view>

#include "engine/assets/ComponentFields.h"
#include "engine/core/Component.h"

namespace upright {

// A loose part that sounds once, from where it is, when it first hits the floor (anything on the layer
// "Ground"), whoever made it fall.
class GroundCollisionSound : public engine::Component {
public:
    std::string_view TypeName() const override { return "GroundCollisionSound"; }
    static void DescribeFields(engine::ComponentFields<GroundCollisionSound>& fields);

    GroundCollisionSound() { SetWantsFrameHooks(false); }

    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnDisable() override;

private:
    std::string soundName;
    bool collided = false;
};

} // namespace upright
