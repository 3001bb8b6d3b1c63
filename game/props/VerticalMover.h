#pragma once
#include <string_view>

#include "engine/assets/ComponentFields.h"
#include "game/props/AxisMover.h"

namespace upright {

// A platform sliding along world Y between minY and maxY (offsets from its parent).
class VerticalMover : public AxisMover {
public:
    VerticalMover() : AxisMover(engine::Vector3(0, 1, 0), 0.5f) {}
    std::string_view TypeName() const override { return "VerticalMover"; }
    static void DescribeFields(engine::ComponentFields<VerticalMover>& fields);
};

} // namespace upright
