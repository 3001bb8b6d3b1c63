/*
 * Registers an SDL event watch for the object's lifetime and forwards low-memory events to the
 * handler.
 */
#include "engine/platform/LowMemoryWatch.h"

#include <SDL.h>

namespace engine {
namespace {

int WatchEvents(void* handler, SDL_Event* event) {
    if (event->type == SDL_APP_LOWMEMORY) {
        (*static_cast<LowMemoryWatch::Handler*>(handler))();
    }
    return 0;
}

} // namespace

LowMemoryWatch::LowMemoryWatch(Handler handler) : m_Handler(handler) {
    // SDL keeps this member's address, and the destructor must pass the same pair to unregister.
    SDL_AddEventWatch(&WatchEvents, &m_Handler);
}

LowMemoryWatch::~LowMemoryWatch() {
    SDL_DelEventWatch(&WatchEvents, &m_Handler);
}

} // namespace engine
