/*
 * Tells the template loader which fields of the UI components it can set, and links those
 * component types into the program. Each DescribeFields pairs template names with a setter and
 * getter or with a data member of its class. The graphic, selectable and shadow kinds pass the
 * work to shared helper templates, so related classes reuse one list. RegisterUIComponents stands
 * apart from this: it describes nothing, also covers types with no field list here, and has to run
 * before templates are loaded.
 */
#include "engine/ui/UIComponents.h"

#include "engine/assets/ComponentFields.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/StandaloneInputModule.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFields.h"

namespace engine {
// Each name comes with the setter first and the getter second, so a template value goes through
// the same setter that code calls.
void RectTransform::DescribeFields(ComponentFields<RectTransform>& fields) {
    fields.Property("anchorMin", &RectTransform::SetAnchorMin, &RectTransform::AnchorMin)
        .Property("anchorMax", &RectTransform::SetAnchorMax, &RectTransform::AnchorMax)
        .Property("pivot", &RectTransform::SetPivot, &RectTransform::Pivot)
        .Property("sizeDelta", &RectTransform::SetSizeDelta, &RectTransform::SizeDelta)
        .Property("anchoredPosition", &RectTransform::SetAnchoredPosition, &RectTransform::AnchoredPosition);
}

void Canvas::DescribeFields(ComponentFields<Canvas>& fields) {
    fields.Property("sortingOrder", &Canvas::SetSortingOrder, &Canvas::SortingOrder);
}

// These entries point straight at the members, so no setter takes part and a check added to one
// would not see template values. Some names differ from their member: matchWidthOrHeight fills
// m_Match and scaleFactor fills m_ConstantScale.
void CanvasScaler::DescribeFields(ComponentFields<CanvasScaler>& fields) {
    fields
        .Enum("uiScaleMode", &CanvasScaler::m_ScaleMode,
              {{"ConstantPixelSize", ScaleMode::ConstantPixelSize},
               {"ScaleWithScreenSize", ScaleMode::ScaleWithScreenSize}})
        .Field("referenceResolution", &CanvasScaler::m_ReferenceResolution)
        .Enum("screenMatchMode", &CanvasScaler::m_MatchMode,
              {{"MatchWidthOrHeight", ScreenMatchMode::MatchWidthOrHeight},
               {"Shrink", ScreenMatchMode::Shrink}})
        .Field("matchWidthOrHeight", &CanvasScaler::m_Match)
        .Field("scaleFactor", &CanvasScaler::m_ConstantScale);
}

void CanvasGroup::DescribeFields(ComponentFields<CanvasGroup>& fields) {
    fields.Property("alpha", &CanvasGroup::SetAlpha, &CanvasGroup::Alpha)
        .Property("interactable", &CanvasGroup::SetInteractable, &CanvasGroup::Interactable)
        .Property("blocksRaycasts", &CanvasGroup::SetBlocksRaycasts, &CanvasGroup::BlocksRaycasts)
        .Property("ignoreParentGroups", &CanvasGroup::SetIgnoreParentGroups,
                  &CanvasGroup::IgnoreParentGroups);
}

void Image::DescribeFields(ComponentFields<Image>& fields) {
    DescribeImageFields(fields);
}

void RawImage::DescribeFields(ComponentFields<RawImage>& fields) {
    DescribeRawImageFields(fields);
}

// The helper is a template over the described class, here Text, so a class derived from Text can
// list the same fields for itself.
void Text::DescribeFields(ComponentFields<Text>& fields) {
    DescribeTextFields(fields);
}

void Selectable::DescribeFields(ComponentFields<Selectable>& fields) {
    DescribeSelectableFields(fields);
}

// Button lists the selectable fields and none of its own.
void Button::DescribeFields(ComponentFields<Button>& fields) {
    DescribeSelectableFields(fields);
}

void Dropdown::DescribeFields(ComponentFields<Dropdown>& fields) {
    DescribeDropdownFields(fields);
}

void Shadow::DescribeFields(ComponentFields<Shadow>& fields) {
    DescribeShadowFields(fields);
}

// ComponentFields<Outline> is a different type from ComponentFields<Shadow>, so this calls the
// helper template, not Shadow::DescribeFields.
void Outline::DescribeFields(ComponentFields<Outline>& fields) {
    DescribeShadowFields(fields);
}

// A component type named only in templates needs its line here, or the linker may leave its
// registration out.
void RegisterUIComponents() {
    UPRIGHT_LINK_COMPONENT(RectTransform);
    UPRIGHT_LINK_COMPONENT(Canvas);
    UPRIGHT_LINK_COMPONENT(CanvasScaler);
    UPRIGHT_LINK_COMPONENT(CanvasGroup);
    UPRIGHT_LINK_COMPONENT(RectMask2D);
    UPRIGHT_LINK_COMPONENT(Image);
    UPRIGHT_LINK_COMPONENT(RawImage);
    UPRIGHT_LINK_COMPONENT(Text);
    UPRIGHT_LINK_COMPONENT(Selectable);
    UPRIGHT_LINK_COMPONENT(Button);
    UPRIGHT_LINK_COMPONENT(Dropdown);
    UPRIGHT_LINK_COMPONENT(EventTrigger);
    UPRIGHT_LINK_COMPONENT(Shadow);
    UPRIGHT_LINK_COMPONENT(Outline);
    UPRIGHT_LINK_COMPONENT(EventSystem);
    UPRIGHT_LINK_COMPONENT(StandaloneInputModule);
}

} // namespace engine
