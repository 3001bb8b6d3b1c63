#pragma once
#include <string>
#include <string_view>

#include "engine/assets/ComponentFields.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace upright {

// A tuning slider's settings (its slider and label objects, value and range), kept for the templates.
class TweakableFloat : public engine::Component {
public:
    TweakableFloat() { SetWantsFrameHooks(false); }
    std::string_view TypeName() const override { return "TweakableFloat"; }
    static void DescribeFields(engine::ComponentFields<TweakableFloat>& fields);

private:
    engine::Ref<engine::GameObject> slider;
    engine::Ref<engine::GameObject> label;
    float value = 0;
    float minValue = 0;
    float maxValue = 1;
    float stepValue = 0.1f;
    std::string nameParam;
};

} // namespace upright
