/*
 * Holds the field lists that several UI components share, each binding template names to members
 * or setters. The lists build on one another: Image, RawImage and Text start with the Graphic
 * fields, and Dropdown starts with those of Selectable. The component type C is passed down the
 * chain, so a derived class fills a single ComponentFields object with inherited and own fields
 * alike. The bodies sit in a header because they are instantiated wherever a derived component
 * describes itself.
 */
#pragma once
// Template field descriptions of the UI components, as member templates so that components derived from
// them (a game's extended text, a pointer listener) can describe the inherited fields too:
//   void TextExt::DescribeFields(engine::ComponentFields<TextExt>& fields) {
//       engine::Text::DescribeTextFields(fields);
//       fields.Field("m_TextID", &TextExt::m_TextID);
//   }
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/ComponentFields.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"

namespace engine {

// Colour and material go through their setters, while raycastTarget is written straight to the
// member. A field added here reaches images, raw images and texts at once.
template <typename C> void Graphic::DescribeGraphicFields(ComponentFields<C>& fields) {
    fields.Property("color", &Graphic::SetColor, &Graphic::GetColor)
        .Field("raycastTarget", &Graphic::m_RaycastTarget)
        .Property("material", &Graphic::SetMaterial, &Graphic::GetMaterial);
}

// Of the image's own fields only fillAmount runs a setter. Each Enum pairs the template's spelling
// with a value, so a new Type or FillMethod value needs a pair here before templates can name it.
template <typename C> void Image::DescribeImageFields(ComponentFields<C>& fields) {
    DescribeGraphicFields(fields);
    // "type" names the component itself in templates, so the image's type is "imageType".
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

// The texture is set through SetTexture, on top of the shared Graphic fields.
template <typename C> void RawImage::DescribeRawImageFields(ComponentFields<C>& fields) {
    DescribeGraphicFields(fields);
    fields.Property("texture", &RawImage::SetTexture, &RawImage::GetTexture);
}

// The string goes through SetText, which is virtual, so a derived class's override also sees text
// that comes from a template. The other fields listed here bind the members directly and bypass
// the change check in the setters. Template names are shorter than the accessors: "bestFit",
// "minSize" and "maxSize" stand for the ResizeText settings.
template <typename C> void Text::DescribeTextFields(ComponentFields<C>& fields) {
    DescribeGraphicFields(fields);
    fields.Property("text", &Text::SetText, &Text::GetText)
        .Field("fontSize", &Text::m_FontSize)
        .Enum("alignment", &Text::m_Alignment,
              {{"UpperLeft", TextAnchor::UpperLeft},
               {"UpperCenter", TextAnchor::UpperCenter},
               {"UpperRight", TextAnchor::UpperRight},
               {"MiddleLeft", TextAnchor::MiddleLeft},
               {"MiddleCenter", TextAnchor::MiddleCenter},
               {"MiddleRight", TextAnchor::MiddleRight},
               {"LowerLeft", TextAnchor::LowerLeft},
               {"LowerCenter", TextAnchor::LowerCenter},
               {"LowerRight", TextAnchor::LowerRight}})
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

// Shared by Selectable, Button and Dropdown, so a change here alters the templates of all three.
template <typename C> void Selectable::DescribeSelectableFields(ComponentFields<C>& fields) {
    fields.Field("interactable", &Selectable::m_Interactable)
        .Field("targetGraphic", &Selectable::m_TargetGraphic)
        .Enum("transition", &Selectable::m_Transition,
              {{"None", Transition::None}, {"ColorTint", Transition::ColorTint}});
}

// Options pass through SetOptionTexts and OptionTexts as a pair, whereas the caption references
// and the value are bound to their members.
template <typename C> void Dropdown::DescribeDropdownFields(ComponentFields<C>& fields) {
    DescribeSelectableFields(fields);
    fields.Field("captionText", &Dropdown::m_CaptionText)
        .Field("captionImage", &Dropdown::m_CaptionImage)
        .Property("options", &Dropdown::SetOptionTexts, &Dropdown::OptionTexts)
        .Field("value", &Dropdown::m_Value);
}

// Each of the three uses a setter, so applying a template value also marks the mesh dirty.
template <typename C> void Shadow::DescribeShadowFields(ComponentFields<C>& fields) {
    fields.Property("effectColor", &Shadow::SetEffectColor, &Shadow::EffectColor)
        .Property("effectDistance", &Shadow::SetEffectDistance, &Shadow::EffectDistance)
        .Property("useGraphicAlpha", &Shadow::SetUseGraphicAlpha, &Shadow::UseGraphicAlpha);
}

} // namespace engine
