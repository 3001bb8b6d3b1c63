#pragma once
// Tweens of UI values, bound to their component so they die with it. They run in the TweenManager
// like every other tween; configure the returned handle (ease, loops, unscaled time, callbacks).
#include <string>

#include "engine/anim/Tween.h"
#include "engine/core/Math.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class Text;

// Alpha of a graphic's colour (images, raw images, texts) or of a canvas group.
Tween DoFade(Graphic& graphic, float endAlpha, float duration);
Tween DoFade(CanvasGroup& group, float endAlpha, float duration);
// A graphic's colour, alpha included.
Tween DoColor(Graphic& graphic, const Color& end, float duration);
// A rect's anchored position, whole or along one axis.
Tween DoAnchorPos(RectTransform& rect, const Vector2& end, float duration);
Tween DoAnchorPosX(RectTransform& rect, float end, float duration);
Tween DoAnchorPosY(RectTransform& rect, float end, float duration);
// A rect's size delta.
Tween DoSizeDelta(RectTransform& rect, const Vector2& end, float duration);
// A rect's scale (the node's local scale), uniformly or per axis.
Tween DoScale(RectTransform& rect, float end, float duration);
Tween DoScale(RectTransform& rect, const Vector3& end, float duration);
// A filled image's fill amount.
Tween DoFillAmount(Image& image, float end, float duration);
// Reveals a text character by character from empty over the duration, colour markup kept intact
// (tags never show, a coloured word keeps its colour while it appears). With loops, each loop starts
// again from empty.
Tween DoText(Text& text, std::string endText, float duration, bool richText = true);

} // namespace engine
