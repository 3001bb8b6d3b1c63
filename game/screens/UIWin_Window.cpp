/*
 * Registers UIWin_Window as a component; UIWindow supplies all its behaviour.
 */
#include "game/screens/UIWin_Window.h"

#include "engine/assets/ComponentRegistry.h"

namespace upright {

UPRIGHT_COMPONENT(UIWin_Window);

} // namespace upright
