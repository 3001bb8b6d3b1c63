/*
 * Each function here wraps one UI property in a getter, a setter and an end value, and hands them
 * to Tween::To. The lambdas hold a raw pointer to the component, so the tween must not outlive it;
 * SetTarget ties the two together. Single-channel tweens read the whole value back on each step
 * and replace only their own part. DoScale passes the work to the transform overloads, and DoText
 * drives a progress from 0 to 1 instead of a property.
 */
#include "engine/ui/UITweens.h"

#include <cmath>

#include "engine/anim/TransformTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextReveal.h"

namespace engine {

Tween DoFade(Graphic& graphic, float endAlpha, float duration) {
    Graphic* target = &graphic;
    return Tween::To([target] { return target->GetColor().a; },
                     [target](float a) {
                         // The colour is read afresh on each step, so red, green and blue changes
                         // made elsewhere during the fade survive.
                         Color c = target->GetColor();
                         c.a = a;
                         target->SetColor(c);
                     },
                     endAlpha, duration)
        .SetTarget(target);
}

Tween DoFade(CanvasGroup& group, float endAlpha, float duration) {
    CanvasGroup* target = &group;
    return Tween::To([target] { return target->Alpha(); }, [target](float a) { target->SetAlpha(a); },
                     endAlpha, duration)
        .SetTarget(target);
}

Tween DoColor(Graphic& graphic, const Color& end, float duration) {
    Graphic* target = &graphic;
    return Tween::To([target] { return target->GetColor(); }, [target](Color c) { target->SetColor(c); }, end,
                     duration)
        .SetTarget(target);
}

Tween DoAnchorPos(RectTransform& rect, const Vector2& end, float duration) {
    RectTransform* target = &rect;
    return Tween::To([target] { return target->AnchoredPosition(); },
                     [target](Vector2 p) { target->SetAnchoredPosition(p); }, end, duration)
        .SetTarget(target);
}

Tween DoAnchorPosX(RectTransform& rect, float end, float duration) {
    RectTransform* target = &rect;
    return Tween::To([target] { return target->AnchoredPosition().x; },
                     [target](float x) {
                         // Y is taken from the rect at each step rather than captured at the
                         // start, so an X and a Y tween can run on one rect without undoing each
                         // other.
                         target->SetAnchoredPosition({x, target->AnchoredPosition().y});
                     },
                     end, duration)
        .SetTarget(target);
}

Tween DoAnchorPosY(RectTransform& rect, float end, float duration) {
    RectTransform* target = &rect;
    return Tween::To([target] { return target->AnchoredPosition().y; },
                     [target](float y) {
                         target->SetAnchoredPosition({target->AnchoredPosition().x, y});
                     },
                     end, duration)
        .SetTarget(target);
}

Tween DoSizeDelta(RectTransform& rect, const Vector2& end, float duration) {
    RectTransform* target = &rect;
    return Tween::To([target] { return target->SizeDelta(); },
                     [target](Vector2 s) { target->SetSizeDelta(s); }, end, duration)
        .SetTarget(target);
}

Tween DoScale(RectTransform& rect, float end, float duration) {
    return DoScale(rect.GetTransform(), end, duration);
}

Tween DoScale(RectTransform& rect, const Vector3& end, float duration) {
    return DoScale(rect.GetTransform(), end, duration);
}

Tween DoFillAmount(Image& image, float end, float duration) {
    Image* target = &image;
    return Tween::To([target] { return target->FillAmount(); },
                     [target](float f) { target->SetFillAmount(f); }, end, duration)
        .SetTarget(target);
}

Tween DoText(Text& text, std::string endText, float duration, bool richText) {
    Text* target = &text;
    // Counted before endText is moved into the setter below; after the move the string could no
    // longer be measured.
    const int total = VisibleCharacterCount(endText, richText);
    // The tween runs a progress from 0 to 1; the start is always the empty text, whatever was shown.
    auto progress = std::make_shared<float>(0.0f);
    // No count equals -1, so the first step writes even when it reveals 0 characters, which clears
    // the old text. The shared pointer keeps one count across copies of the setter.
    auto shown = std::make_shared<int>(-1);
    return Tween::To([progress] { return 0.0f; },
                     [target, progress, shown, total, endText = std::move(endText), richText](float t) {
                         *progress = t;
                         // The small addend absorbs float rounding: a product of 2.99995 still
                         // floors to 3. With 10 characters, a progress of 0.55 shows 5.
                         const int count =
                             static_cast<int>(std::floor(t * static_cast<float>(total) + 1e-4f));
                         // Text is set only when the count changes, not on every step. The test is
                         // for difference, not growth, so a loop that restarts can go back to
                         // empty.
                         if (count != *shown) {
                             *shown = count;
                             target->SetText(RevealRichText(endText, count, richText));
                         }
                     },
                     1.0f, duration)
        .SetTarget(target);
}

} // namespace engine
