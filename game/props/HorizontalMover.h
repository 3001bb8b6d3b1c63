#pragma once
#include <string_view>

#include "engine/assets/ComponentFields.h"
#include "game/props/AxisMover.h"

namespace upright {

// A platform sliding along world X between minX and maxX (offsets from its parent).
class HorizontalMover : public AxisMover {
public:
    static constexpr Mode mode = Mode::HorizontalMove;

    HorizontalMover() : AxisMover(engine::Vector3(1, 0, 0), 1.0f) {}
    std::string_view TypeName() const override { return "HorizontalMover"; }
    static void DescribeFields(engine::ComponentFields<HorizontalMover>& fields);
};

} // namespace upright
