#include "engine/host/HostSignalSystem.h"

#include <SDL.h>

#include "engine/host/HostSignals.h"

namespace engine {
namespace {

// May run on the OS's thread (Android): only posts.
int WatchEvents(void*, SDL_Event* event) {
    if (event->type == SDL_APP_LOWMEMORY) {
        HostSignals::PostLowMemory();
    }
    return 0;
}

} // namespace

HostSignalSystem::HostSignalSystem() {
    SDL_AddEventWatch(&WatchEvents, nullptr);
}

HostSignalSystem::~HostSignalSystem() {
    SDL_DelEventWatch(&WatchEvents, nullptr);
}

void HostSignalSystem::OnInput() {
    HostSignals::DeliverPosted();
}

} // namespace engine
