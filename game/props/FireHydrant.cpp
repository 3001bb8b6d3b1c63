/*
 * Registers a component that has no fields or behaviour.
 */
#include "game/props/FireHydrant.h"

#include "engine/assets/ComponentRegistry.h"

namespace upright {

UPRIGHT_COMPONENT(FireHydrant);

} // namespace upright
