/*
 * Registers the component; the behaviour sits in the base class.
 */
#include "game/screens/UILoading_Window.h"

#include "engine/assets/ComponentRegistry.h"

namespace upright {

UPRIGHT_COMPONENT(UILoading_Window);

} // namespace upright
