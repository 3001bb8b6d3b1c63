#pragma once

namespace engine {

// Registers Rigidbody and the collider types with the component registry, so templates can name them even
// when no code refers to them. Safe to call more than once; the physics world calls it when created.
void RegisterPhysicsComponents();

} // namespace engine
