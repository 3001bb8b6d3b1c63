#pragma once
#include <string_view>

#include "engine/assets/ComponentFields.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class MeshRenderer;
}

namespace upright {

// Gives its renderer (renderModel, else the one on its object) a material of its own while active, so a
// prop's look can change without touching others; the UV values are held for the templates.
class UVNoise : public engine::Component {
public:
    UVNoise() { SetWantsFrameHooks(false); }
    std::string_view TypeName() const override { return "UVNoise"; }
    static void DescribeFields(engine::ComponentFields<UVNoise>& fields);

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Settle();

    engine::Vector2 uvRand{0, 1};
    float frameDelay = 0.32f;
    engine::Vector2 smoothScroll{0.5f, 0};
    engine::Ref<engine::MeshRenderer> renderModel;
    engine::RoutineHandle m_Routine;
};

} // namespace upright
