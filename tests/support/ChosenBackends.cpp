// Test and benchmark programs are put together here: their physics worlds run on Bullet and their host is
// the desktop one, as the game's are.
#include "engine/host/DesktopHost.h"
#include "engine/host/Host.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/bullet/MakeBulletBackend.h"

namespace {

struct ChosenBackends {
    ChosenBackends() {
        engine::PhysicsWorld::SetBackendMaker(&engine::MakeBulletBackend);
        engine::Host::SetMaker(&engine::MakeDesktopHost);
    }
} g_ChosenBackends;

} // namespace
