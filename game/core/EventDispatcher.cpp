/*
 * Keeps the shared controller in a function-local static, so it can be used even while other
 * globals are initialising.
 */
#include "game/core/EventDispatcher.h"

namespace upright {

EventController& EventDispatcher::_eventController() {
    static EventController controller;
    return controller;
}

} // namespace upright
