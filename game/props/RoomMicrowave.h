/*
 * Declares a prop that shows contact with the bottle by changing a material. The contact handlers
 * and the deactivation reset share SetLook, and the mesh and both materials come from the
 * template's fields.
 */
#pragma once
#include <memory>
#include <string_view>

#include "engine/assets/ComponentFields.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Material;
class MeshRenderer;
} // namespace engine

namespace upright {

// A microwave that lights up (and beeps) while the bottle touches it.
class RoomMicrowave : public engine::Component {
public:
    std::string_view TypeName() const override { return "RoomMicrowave"; }
    static void DescribeFields(engine::ComponentFields<RoomMicrowave>& fields);

    RoomMicrowave() { SetWantsFrameHooks(false); }

    void OnDisable() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;

private:
    // Gives the mesh this material, or does nothing when no mesh is set.
    void SetLook(const std::shared_ptr<engine::Material>& material);

    engine::Ref<engine::MeshRenderer> microwaveMesh;
    // Also the look restored on deactivation, unless the room only sleeps.
    std::shared_ptr<engine::Material> microwaveOffMat;
    std::shared_ptr<engine::Material> microwaveOnMat;
};

} // namespace upright
