// Test and benchmark programs are put together here: their physics worlds run on Bullet, as the game's do.
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/bullet/MakeBulletBackend.h"

namespace {

struct ChosenBackends {
    ChosenBackends() { engine::PhysicsWorld::SetBackendMaker(&engine::MakeBulletBackend); }
} g_ChosenBackends;

} // namespace
