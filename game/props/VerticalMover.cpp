/*
 * Binds the template names of a vertical platform to the fields it shares with AxisMover.
 */
#include "game/props/VerticalMover.h"

#include "engine/assets/ComponentRegistry.h"

namespace upright {

UPRIGHT_COMPONENT(VerticalMover);

void VerticalMover::DescribeFields(engine::ComponentFields<VerticalMover>& fields) {
    // The template says minY and maxY, while the members are the axis-neutral minValue and
    // maxValue.
    fields.Field("minY", &VerticalMover::minValue)
        .Field("maxY", &VerticalMover::maxValue)
        .Field("timeAnim", &VerticalMover::timeAnim)
        .Field("timeAnimRndBias", &VerticalMover::timeAnimRndBias);
}

} // namespace upright
