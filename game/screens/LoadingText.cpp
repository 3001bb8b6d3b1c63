/*
 * Starts an endless reveal on a text and hands the tween to the caller, who needs it to stop the
 * loop.
 */
#include "game/screens/LoadingText.h"

#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "game/data/TextUtility.h"

namespace upright {

engine::Tween RevealLoadingText(engine::Text& text, int textId, bool unscaledTime) {
    text.SetText("");
    engine::Tween tween = engine::DoText(text, TextUtility::GetText(textId), LOADING_REVEAL_DURATION);
    // -1 repeats without end; the tween does not finish by itself.
    tween.SetLoops(-1).SetUpdate(unscaledTime);
    return tween;
}

} // namespace upright
