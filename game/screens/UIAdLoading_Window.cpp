/*
 * Registers the window with the component registry; its behaviour comes from LoadingTextWindow.
 */
#include "game/screens/UIAdLoading_Window.h"

#include "engine/assets/ComponentRegistry.h"

namespace upright {

UPRIGHT_COMPONENT(UIAdLoading_Window);

} // namespace upright
