/*
 * Registers the base component, whose hooks are defined in its header.
 */
#include "game/props/GenericInteractive.h"

#include "engine/assets/ComponentRegistry.h"

namespace upright {

UPRIGHT_COMPONENT(GenericInteractive);

} // namespace upright
