#pragma once
// The Bullet backend's one entry point for the rest of the engine: it names none of Bullet's types, so
// nothing that includes it sees Bullet.
#include <memory>

#include "engine/physics/IPhysicsBackend.h"

namespace engine {

// A Bullet world with no bodies, gravity at its default.
std::unique_ptr<IPhysicsBackend> MakeBulletBackend();

} // namespace engine
