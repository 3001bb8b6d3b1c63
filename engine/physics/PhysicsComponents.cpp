/*
 * Links the physics component types into the program through one call; a further type needs its
 * own line here.
 */
#include "engine/physics/PhysicsComponents.h"

#include "engine/assets/ComponentRegistry.h"

namespace engine {

void RegisterPhysicsComponents() {
    UPRIGHT_LINK_COMPONENT(Rigidbody);
    UPRIGHT_LINK_COMPONENT(BoxCollider);
    UPRIGHT_LINK_COMPONENT(SphereCollider);
    UPRIGHT_LINK_COMPONENT(CapsuleCollider);
    UPRIGHT_LINK_COMPONENT(CylinderCollider);
}

} // namespace engine
