/*
 * Makes the standing character available to the engine's component registry.
 */
#include "game/pedestrians/IdleAI.h"

#include "engine/assets/ComponentRegistry.h"

namespace upright {

UPRIGHT_COMPONENT(IdleAI);

} // namespace upright
