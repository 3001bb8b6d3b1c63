/*
 * Registers component classes under the names that templates use, the engine's UI components first
 * and the game's after them. The work sits in the initializer of a local static, so it runs on the
 * first call only.
 */
#include "game/ui/UIToolkitTypes.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/UIComponents.h"
#include "game/ui/GUIInputModule.h"
#include "game/ui/GradientText.h"
#include "game/ui/GraphicText.h"
#include "game/ui/PromptBox.h"
#include "game/ui/SpriteContainer.h"
#include "game/ui/TextExt.h"
#include "game/ui/TextSpacingWithOutline.h"
#include "game/ui/TextSpacingWithShadow.h"
#include "game/ui/TextureContainer.h"
#include "game/ui/UIPointerListner.h"

namespace upright {

namespace {
// Code that is only named by templates is linked through these calls rather than static registrars.
template <typename C> void Register(const char* name) {
    // A name the registry already knows is skipped and keeps its first registration.
    if (engine::ComponentRegistry::Find(name) == nullptr) {
        engine::ComponentRegistry::Register<C>(name);
    }
}
} // namespace

void RegisterUIToolkitTypes() {
    // The language runs this lambda once, even when several threads make the first call together;
    // the bool exists only to carry the initializer.
    static const bool registered = [] {
        engine::RegisterUIComponents();
        Register<TextExt>("TextExt");
        Register<GraphicText>("GraphicText");
        Register<GradientText>("GradientText");
        Register<TextSpacingWithOutline>("TextSpacingWithOutline");
        Register<TextSpacingWithShadow>("TextSpacingWithShadow");
        Register<UIPointerListner>("UIPointerListner");
        Register<GUIInputModule>("GUIInputModule");
        Register<PromptBox>("PromptBox");
        Register<SpriteContainer>("SpriteContainer");
        Register<TextureContainer>("TextureContainer");
        return true;
    }();
    (void)registered;
}

} // namespace upright
