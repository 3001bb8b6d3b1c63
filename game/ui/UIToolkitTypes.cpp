#include "game/ui/UIToolkitTypes.h"

#include <array>
#include <string>
#include <utility>

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/GUIInputModule.h"
#include "game/ui/GradientText.h"
#include "game/ui/GraphicText.h"
#include "game/ui/TextExt.h"
#include "game/ui/UIPointerListner.h"

namespace upright {

namespace {

using engine::ComponentFields;
using engine::ComponentRegistry;
using engine::ComponentType;

template <typename C, typename Describe> void RegisterIfMissing(const char* name, Describe describe) {
    if (ComponentRegistry::Find(name) != nullptr) {
        return;
    }
    ComponentType type{name, std::type_index(typeid(C)), [] { return std::make_unique<C>(); }, {}};
    ComponentFields<C> fields(type);
    describe(fields);
    ComponentRegistry::Register(std::move(type));
}

constexpr std::array<std::pair<const char*, engine::TextAnchor>, 9> ALIGNMENTS = {{
    {"UpperLeft", engine::TextAnchor::UpperLeft},
    {"UpperCenter", engine::TextAnchor::UpperCenter},
    {"UpperRight", engine::TextAnchor::UpperRight},
    {"MiddleLeft", engine::TextAnchor::MiddleLeft},
    {"MiddleCenter", engine::TextAnchor::MiddleCenter},
    {"MiddleRight", engine::TextAnchor::MiddleRight},
    {"LowerLeft", engine::TextAnchor::LowerLeft},
    {"LowerCenter", engine::TextAnchor::LowerCenter},
    {"LowerRight", engine::TextAnchor::LowerRight},
}};

// A text kind of ours: the toolkit's text fields and the localised text id.
template <typename C> void RegisterTextType(const char* name) {
    if (ComponentRegistry::Find(name) != nullptr) {
        return;
    }
    ComponentType type{name, std::type_index(typeid(C)), [] { return std::make_unique<C>(); }, {}};
    ComponentFields<C> fields(type);
    DescribeTextFields(fields, type);
    fields.Property("textID", &TextExt::SetTextID, &TextExt::TextID);
    ComponentRegistry::Register(std::move(type));
}

} // namespace

engine::FieldDescriptor TextAlignmentField() {
    auto find = [](const engine::TemplateJson& value, engine::TextAnchor& out) {
        if (!value.is_string()) {
            return false;
        }
        for (const auto& [text, anchor] : ALIGNMENTS) {
            if (value.get<std::string>() == text) {
                out = anchor;
                return true;
            }
        }
        return false;
    };
    engine::FieldDescriptor field;
    field.name = "alignment";
    field.kind = "an alignment name such as \"MiddleCenter\"";
    field.check = [find](const engine::TemplateJson& value, const engine::FieldContext&) {
        engine::TextAnchor ignored{};
        return find(value, ignored) ? std::string() : "expected an alignment name, got " + value.dump();
    };
    field.read = [find](engine::Component& component, const engine::TemplateJson& value,
                        const engine::FieldContext&) {
        engine::TextAnchor anchor{};
        if (!find(value, anchor)) {
            return "unknown alignment " + value.dump();
        }
        static_cast<engine::Text&>(component).SetAlignment(anchor);
        return std::string();
    };
    field.copy = [](const engine::Component& from, engine::Component& to, const engine::CloneMap&) {
        static_cast<engine::Text&>(to).SetAlignment(static_cast<const engine::Text&>(from).Alignment());
    };
    return field;
}

void RegisterUIToolkitTypes() {
    static bool registered = false;
    if (registered) {
        return;
    }
    registered = true;
    RegisterIfMissing<engine::RectTransform>("RectTransform", [](ComponentFields<engine::RectTransform>& f) {
        f.Property("anchorMin", &engine::RectTransform::SetAnchorMin, &engine::RectTransform::AnchorMin)
            .Property("anchorMax", &engine::RectTransform::SetAnchorMax, &engine::RectTransform::AnchorMax)
            .Property("pivot", &engine::RectTransform::SetPivot, &engine::RectTransform::Pivot)
            .Property("anchoredPosition", &engine::RectTransform::SetAnchoredPosition,
                      &engine::RectTransform::AnchoredPosition)
            .Property("sizeDelta", &engine::RectTransform::SetSizeDelta, &engine::RectTransform::SizeDelta);
    });
    RegisterIfMissing<engine::Canvas>("Canvas", [](ComponentFields<engine::Canvas>& f) {
        f.Property("sortingOrder", &engine::Canvas::SetSortingOrder, &engine::Canvas::SortingOrder);
    });
    RegisterIfMissing<engine::CanvasScaler>("CanvasScaler", [](ComponentFields<engine::CanvasScaler>& f) {
        f.Property("referenceResolution", &engine::CanvasScaler::SetReferenceResolution,
                   &engine::CanvasScaler::ReferenceResolution)
            .Property("matchWidthOrHeight", &engine::CanvasScaler::SetMatchWidthOrHeight,
                      &engine::CanvasScaler::MatchWidthOrHeight);
    });
    RegisterIfMissing<engine::CanvasGroup>("CanvasGroup", [](ComponentFields<engine::CanvasGroup>& f) {
        f.Property("alpha", &engine::CanvasGroup::SetAlpha, &engine::CanvasGroup::Alpha)
            .Property("blocksRaycasts", &engine::CanvasGroup::SetBlocksRaycasts, &engine::CanvasGroup::BlocksRaycasts)
            .Property("interactable", &engine::CanvasGroup::SetInteractable, &engine::CanvasGroup::Interactable);
    });
    RegisterIfMissing<engine::Image>("Image", [](ComponentFields<engine::Image>& f) {
        f.Property("color", &engine::Graphic::SetColor, &engine::Graphic::GetColor)
            .Property("raycastTarget", &engine::Graphic::SetRaycastTarget, &engine::Graphic::RaycastTarget);
    });
    RegisterIfMissing<engine::RawImage>("RawImage", [](ComponentFields<engine::RawImage>& f) {
        f.Property("texture", &engine::RawImage::SetTexture, &engine::RawImage::GetTexture)
            .Property("color", &engine::Graphic::SetColor, &engine::Graphic::GetColor)
            .Property("raycastTarget", &engine::Graphic::SetRaycastTarget, &engine::Graphic::RaycastTarget);
    });
    if (ComponentRegistry::Find("Text") == nullptr) {
        ComponentType type{"Text", std::type_index(typeid(engine::Text)),
                           [] { return std::make_unique<engine::Text>(); }, {}};
        ComponentFields<engine::Text> fields(type);
        DescribeTextFields(fields, type);
        ComponentRegistry::Register(std::move(type));
    }
    RegisterTextType<TextExt>("TextExt");
    RegisterTextType<GraphicText>("GraphicText");
    RegisterIfMissing<GradientText>("GradientText", [](ComponentFields<GradientText>& f) {
        f.Field("topColor", &GradientText::topColor).Field("bottomColor", &GradientText::bottomColor);
    });
    RegisterIfMissing<UIPointerListner>("UIPointerListner", [](ComponentFields<UIPointerListner>&) {});
    RegisterIfMissing<engine::Button>("Button", [](ComponentFields<engine::Button>& f) {
        f.Property("interactable", &engine::Selectable::SetInteractable, &engine::Selectable::Interactable);
    });
    RegisterIfMissing<engine::EventSystem>("EventSystem", [](ComponentFields<engine::EventSystem>&) {});
    RegisterIfMissing<GUIInputModule>("GUIInputModule", [](ComponentFields<GUIInputModule>&) {});
}

} // namespace upright
