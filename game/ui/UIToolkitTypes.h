#pragma once

namespace upright {

// Registers the UI components templates may name: the toolkit's, then the game's (TextExt, GraphicText,
// GradientText, the spacing effects, UIPointerListner, GUIInputModule, PromptBox and the image
// containers). Call before loading UI templates; later calls do nothing.
void RegisterUIToolkitTypes();

} // namespace upright
