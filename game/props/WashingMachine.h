#pragma once
#include <memory>
#include <string_view>

#include "engine/assets/ComponentFields.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
class Material;
class MeshRenderer;
} // namespace engine

namespace upright {

// A washing machine's parts and its two looks, kept for the templates; it does not react.
class WashingMachine : public engine::Component {
public:
    WashingMachine() { SetWantsFrameHooks(false); }
    std::string_view TypeName() const override { return "WashingMachine"; }
    static void DescribeFields(engine::ComponentFields<WashingMachine>& fields);

private:
    engine::Ref<engine::Transform> thisTransform;
    engine::Ref<engine::MeshRenderer> thisRenderer;
    engine::Ref<engine::Animator> thisAnimator;
    std::shared_ptr<engine::Material> wachingOn;
    std::shared_ptr<engine::Material> wachingOff;
};

} // namespace upright
