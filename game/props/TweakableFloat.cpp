/*
 * Binds a slider's settings to their template names. The members start at value 0, range 0 to 1
 * and step 0.1, and nothing here clamps value to the range.
 */
#include "game/props/TweakableFloat.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"

namespace upright {

UPRIGHT_COMPONENT(TweakableFloat);

void TweakableFloat::DescribeFields(engine::ComponentFields<TweakableFloat>& fields) {
    fields.Field("slider", &TweakableFloat::slider)
        .Field("label", &TweakableFloat::label)
        .Field("value", &TweakableFloat::value)
        .Field("minValue", &TweakableFloat::minValue)
        .Field("maxValue", &TweakableFloat::maxValue)
        .Field("stepValue", &TweakableFloat::stepValue)
        .Field("nameParam", &TweakableFloat::nameParam);
}

} // namespace upright
