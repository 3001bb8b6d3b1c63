#pragma once

namespace engine {

// Links Rigidbody and the collider types (each registers next to its class), so templates can name them
// even when no code refers to them. The physics world calls it when created.
void RegisterPhysicsComponents();

} // namespace engine
