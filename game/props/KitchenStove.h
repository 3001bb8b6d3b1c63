#pragma once
#include <string_view>

#include "engine/core/Component.h"

namespace upright {

// A hot stove: the bottle steams while it stands there and for 1 s after it leaves.
class KitchenStove : public engine::Component {
public:
    std::string_view TypeName() const override { return "KitchenStove"; }

    static constexpr float STEAM_AFTER_LEAVE = 1;

    KitchenStove() { SetWantsFrameHooks(false); }

    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;

private:
};

} // namespace upright
