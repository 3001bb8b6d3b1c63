#pragma once
#include <string_view>
#include <vector>

#include "engine/assets/ComponentFields.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/props/GenericInteractive.h"

namespace upright {

// A shelf whose movers are started by their own activation; before its first frame the shelf restarts one
// of them, picked with the game's random source.
class ShelfObject : public engine::Component {
public:
    using Mode = GenericInteractive::Mode;

    std::string_view TypeName() const override { return "ShelfObject"; }
    static void DescribeFields(engine::ComponentFields<ShelfObject>& fields);

    // The index the shelf restarted, or -1 before it started (or without movers).
    int Picked() const { return m_Picked; }

    void Start() override;

private:
    std::vector<engine::Ref<GenericInteractive>> movers;
    Mode mode = Mode::Static;
    int m_Picked = -1;
};

} // namespace upright
