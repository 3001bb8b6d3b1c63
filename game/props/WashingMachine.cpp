/*
 * Binds the machine's transform, renderer and animator, and its two materials, to template names.
 * The parts are held as Ref and the materials as shared_ptr; nothing here switches between the two
 * looks.
 */
#include "game/props/WashingMachine.h"

#include "engine/anim/Animator.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace upright {

UPRIGHT_COMPONENT(WashingMachine);

void WashingMachine::DescribeFields(engine::ComponentFields<WashingMachine>& fields) {
    fields.Field("thisTransform", &WashingMachine::thisTransform)
        .Field("thisRenderer", &WashingMachine::thisRenderer)
        .Field("thisAnimator", &WashingMachine::thisAnimator)
        .Field("wachingOn", &WashingMachine::wachingOn)
        .Field("wachingOff", &WashingMachine::wachingOff);
}

} // namespace upright
