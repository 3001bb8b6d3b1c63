/*
 * Registers the horizontal slider and its template fields. The names minX and maxX bind to the
 * inherited minValue and maxValue, so templates must use the X names.
 */
#include "game/props/HorizontalMover.h"

#include "engine/assets/ComponentRegistry.h"

namespace upright {

UPRIGHT_COMPONENT(HorizontalMover);

void HorizontalMover::DescribeFields(engine::ComponentFields<HorizontalMover>& fields) {
    fields.Field("minX", &HorizontalMover::minValue)
        .Field("maxX", &HorizontalMover::maxValue)
        .Field("timeAnim", &HorizontalMover::timeAnim)
        .Field("timeAnimRndBias", &HorizontalMover::timeAnimRndBias);
}

} // namespace upright
