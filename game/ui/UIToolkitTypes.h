#pragma once
#include "engine/assets/ComponentFields.h"
#include "engine/assets/ComponentType.h"
#include "engine/ui/Text.h"

namespace upright {

// Registers the UI toolkit's components for templates (RectTransform, Canvas, CanvasScaler,
// CanvasGroup, Image, RawImage, Text, Button, EventSystem, GUIInputModule), each only when nothing is
// registered under that name yet. Call before loading UI templates; later calls do nothing.
void RegisterUIToolkitTypes();

// "alignment" of a text: one of the nine TextAnchor names ("MiddleCenter").
engine::FieldDescriptor TextAlignmentField();

// The text fields every text-derived component shares: text, fontSize, color, lineSpacing,
// raycastTarget, alignment.
template <typename C> void DescribeTextFields(engine::ComponentFields<C>& fields, engine::ComponentType& type) {
    fields.Property("text", &engine::Text::SetText, &engine::Text::GetText)
        .Property("fontSize", &engine::Text::SetFontSize, &engine::Text::FontSize)
        .Property("color", &engine::Graphic::SetColor, &engine::Graphic::GetColor)
        .Property("lineSpacing", &engine::Text::SetLineSpacing, &engine::Text::LineSpacing)
        .Property("raycastTarget", &engine::Graphic::SetRaycastTarget, &engine::Graphic::RaycastTarget);
    type.fields.push_back(TextAlignmentField());
}

} // namespace upright
