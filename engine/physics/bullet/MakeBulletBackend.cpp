/*
 * Builds the Bullet backend and hands it over as a plain IPhysicsBackend.
 */
#include "engine/physics/bullet/MakeBulletBackend.h"

#include "engine/physics/bullet/BulletBackend.h"

namespace engine {

std::unique_ptr<IPhysicsBackend> MakeBulletBackend() {
    return std::make_unique<BulletBackend>();
}

} // namespace engine
