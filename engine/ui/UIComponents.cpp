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

namespace engine {
namespace {

template <typename C> void GraphicFields(ComponentFields<C>& fields) {
    fields.Property("color", &Graphic::SetColor, &Graphic::GetColor)
        .Property("raycastTarget", &Graphic::SetRaycastTarget, &Graphic::RaycastTarget)
        .Property("material", &Graphic::SetMaterial, &Graphic::GetMaterial);
}

template <typename C> void ShadowFields(ComponentFields<C>& fields) {
    fields.Property("effectColor", &Shadow::SetEffectColor, &Shadow::EffectColor)
        .Property("effectDistance", &Shadow::SetEffectDistance, &Shadow::EffectDistance)
        .Property("useGraphicAlpha", &Shadow::SetUseGraphicAlpha, &Shadow::UseGraphicAlpha);
}

template <typename C> void Register(const char* name) {
    if (ComponentRegistry::Find(name) == nullptr) {
        ComponentRegistry::Register<C>(name);
    }
}

} // namespace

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

void CanvasScaler::DescribeFields(ComponentFields<CanvasScaler>& fields) {
    fields
        .Enum("uiScaleMode", &CanvasScaler::m_ScaleMode,
              {{"ConstantPixelSize", ScaleMode::ConstantPixelSize},
               {"ScaleWithScreenSize", ScaleMode::ScaleWithScreenSize}})
        .Field("referenceResolution", &CanvasScaler::m_ReferenceResolution)
        .Field("matchWidthOrHeight", &CanvasScaler::m_Match)
        .Field("scaleFactor", &CanvasScaler::m_ConstantScale);
}

void CanvasGroup::DescribeFields(ComponentFields<CanvasGroup>& fields) {
    fields.Property("alpha", &CanvasGroup::SetAlpha, &CanvasGroup::Alpha)
        .Field("interactable", &CanvasGroup::m_Interactable)
        .Field("blocksRaycasts", &CanvasGroup::m_BlocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::m_IgnoreParentGroups);
}

void Image::DescribeFields(ComponentFields<Image>& fields) {
    GraphicFields(fields);
    fields
        .Enum("imageType", &Image::m_Type,
              {{"Simple", Type::Simple}, {"Sliced", Type::Sliced}, {"Filled", Type::Filled}})
        .Enum("fillMethod", &Image::m_FillMethod,
              {{"Horizontal", FillMethod::Horizontal},
               {"Vertical", FillMethod::Vertical},
               {"Radial360", FillMethod::Radial360}})
        .Property("fillAmount", &Image::SetFillAmount, &Image::FillAmount)
        .Field("fillOrigin", &Image::m_FillOrigin)
        .Field("fillClockwise", &Image::m_FillClockwise)
        .Field("fillCenter", &Image::m_FillCenter)
        .Field("preserveAspect", &Image::m_PreserveAspect);
}

void RawImage::DescribeFields(ComponentFields<RawImage>& fields) {
    GraphicFields(fields);
    fields.Property("texture", &RawImage::SetTexture, &RawImage::GetTexture);
}

void Text::DescribeFields(ComponentFields<Text>& fields) {
    GraphicFields(fields);
    const std::vector<std::pair<std::string, TextAnchor>> anchors = {
        {"UpperLeft", TextAnchor::UpperLeft},       {"UpperCenter", TextAnchor::UpperCenter},
        {"UpperRight", TextAnchor::UpperRight},     {"MiddleLeft", TextAnchor::MiddleLeft},
        {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
        {"LowerLeft", TextAnchor::LowerLeft},       {"LowerCenter", TextAnchor::LowerCenter},
        {"LowerRight", TextAnchor::LowerRight}};
    fields.Property("text", &Text::SetText, &Text::GetText)
        .Field("fontSize", &Text::m_FontSize)
        .Enum("alignment", &Text::m_Alignment, anchors)
        .Enum("horizontalOverflow", &Text::m_HorizontalOverflow,
              {{"Wrap", HorizontalWrapMode::Wrap}, {"Overflow", HorizontalWrapMode::Overflow}})
        .Enum("verticalOverflow", &Text::m_VerticalOverflow,
              {{"Truncate", VerticalWrapMode::Truncate}, {"Overflow", VerticalWrapMode::Overflow}})
        .Field("lineSpacing", &Text::m_LineSpacing)
        .Field("richText", &Text::m_RichText)
        .Field("bestFit", &Text::m_BestFit)
        .Field("minSize", &Text::m_MinSize)
        .Field("maxSize", &Text::m_MaxSize);
}

template <typename C> void Selectable::DescribeSelectableFields(ComponentFields<C>& fields) {
    fields.Field("interactable", &Selectable::m_Interactable)
        .Field("targetGraphic", &Selectable::m_TargetGraphic)
        .Enum("transition", &Selectable::m_Transition,
              {{"None", Transition::None}, {"ColorTint", Transition::ColorTint}});
}

void Selectable::DescribeFields(ComponentFields<Selectable>& fields) {
    DescribeSelectableFields(fields);
}

void Button::DescribeFields(ComponentFields<Button>& fields) {
    DescribeSelectableFields(fields);
}

void Dropdown::DescribeFields(ComponentFields<Dropdown>& fields) {
    DescribeSelectableFields(fields);
    fields.Field("captionText", &Dropdown::m_CaptionText)
        .Field("captionImage", &Dropdown::m_CaptionImage)
        .Property("options", &Dropdown::SetOptionTexts, &Dropdown::OptionTexts)
        .Field("value", &Dropdown::m_Value);
}

void Shadow::DescribeFields(ComponentFields<Shadow>& fields) {
    ShadowFields(fields);
}

void Outline::DescribeFields(ComponentFields<Outline>& fields) {
    ShadowFields(fields);
}

void StandaloneInputModule::DescribeFields(ComponentFields<StandaloneInputModule>& fields) {
    fields
        .Property("horizontalAxis", &PointerInputModule::SetHorizontalAxis,
                  &PointerInputModule::HorizontalAxis)
        .Property("verticalAxis", &PointerInputModule::SetVerticalAxis, &PointerInputModule::VerticalAxis)
        .Property("submitButton", &PointerInputModule::SetSubmitButton, &PointerInputModule::SubmitButton)
        .Property("cancelButton", &PointerInputModule::SetCancelButton, &PointerInputModule::CancelButton)
        .Property("inputActionsPerSecond", &PointerInputModule::SetInputActionsPerSecond,
                  &PointerInputModule::InputActionsPerSecond)
        .Property("repeatDelay", &PointerInputModule::SetRepeatDelay, &PointerInputModule::RepeatDelay)
        .Property("forceModuleActive", &PointerInputModule::SetForceModuleActive,
                  &PointerInputModule::ForceModuleActive);
}

void RegisterUIComponents() {
    static const bool registered = [] {
        Register<RectTransform>("RectTransform");
        Register<Canvas>("Canvas");
        Register<CanvasScaler>("CanvasScaler");
        Register<CanvasGroup>("CanvasGroup");
        Register<RectMask2D>("RectMask2D");
        Register<Image>("Image");
        Register<RawImage>("RawImage");
        Register<Text>("Text");
        Register<Selectable>("Selectable");
        Register<Button>("Button");
        Register<Dropdown>("Dropdown");
        Register<EventTrigger>("EventTrigger");
        Register<Shadow>("Shadow");
        Register<Outline>("Outline");
        Register<EventSystem>("EventSystem");
        Register<StandaloneInputModule>("StandaloneInputModule");
        return true;
    }();
    (void)registered;
}

} // namespace engine
