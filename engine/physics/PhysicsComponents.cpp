#include "engine/physics/PhysicsComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {
namespace {

template <typename C> void RegisterOnce(const char* name) {
    if (ComponentRegistry::Find<C>() == nullptr) {
        ComponentRegistry::Register<C>(name);
    }
}

} // namespace

void RegisterPhysicsComponents() {
    RegisterOnce<Rigidbody>("Rigidbody");
    RegisterOnce<BoxCollider>("BoxCollider");
    RegisterOnce<SphereCollider>("SphereCollider");
    RegisterOnce<CapsuleCollider>("CapsuleCollider");
    RegisterOnce<CylinderCollider>("CylinderCollider");
}

} // namespace engine
