/*
 * Holds a list of options and a selected index, and builds the popup list from scratch each time
 * it opens. Methods that change the options or the index finish with RefreshShownValue, which
 * copies the selection into the caption. Show creates a blocker and a list under the root canvas,
 * Hide destroys both, and Pick joins closing with selecting. The open list is a snapshot, so
 * option changes made meanwhile appear only when it is opened again. Listeners are told only by
 * SetValue, and only when the index really changes.
 */
#include "engine/ui/Dropdown.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {

UPRIGHT_COMPONENT(Dropdown);

void Dropdown::SetOptions(std::vector<OptionData> options) {
    // m_Value is left alone, so it may now lie past the end of a shorter list; RefreshShownValue
    // copes with that.
    m_Options = std::move(options);
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& text : texts) {
        m_Options.push_back({text, nullptr});
    }
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& options) {
    m_Options.insert(m_Options.end(), options.begin(), options.end());
    RefreshShownValue();
}

std::vector<std::string> Dropdown::OptionTexts() const {
    std::vector<std::string> texts;
    for (const OptionData& option : m_Options) {
        texts.push_back(option.text);
    }
    return texts;
}

void Dropdown::SetOptionTexts(std::vector<std::string> texts) {
    m_Options.clear();
    AddOptions(texts);
}

void Dropdown::ClearOptions() {
    m_Options.clear();
    // Goes back to the first index without invoking the listeners.
    m_Value = 0;
    RefreshShownValue();
}

void Dropdown::SetValue(int value) {
    // With three options, 7 becomes 2 and -1 becomes 0; an empty list gives 0. The test for empty
    // must come first, since clamp needs an upper bound that is not below the lower one.
    const int clamped = m_Options.empty() ? 0 : std::clamp(value, 0, static_cast<int>(m_Options.size()) - 1);
    if (clamped == m_Value) {
        return;
    }
    m_Value = clamped;
    RefreshShownValue();
    // Invoked last, so listeners already find the new value and caption in place.
    m_OnValueChanged.Invoke(m_Value);
}

void Dropdown::SetValueWithoutNotify(int value) {
    m_Value = m_Options.empty() ? 0 : std::clamp(value, 0, static_cast<int>(m_Options.size()) - 1);
    RefreshShownValue();
}

Text* Dropdown::CaptionText() const {
    if (m_CaptionText) {
        return m_CaptionText.Get();
    }
    return GetGameObject().GetComponentInChildren<Text>(true);
}

void Dropdown::SetListColors(Color background, Color item, Color text) {
    m_ListColor = background;
    m_ItemColor = item;
    m_TextColor = text;
}

void Dropdown::RefreshShownValue() {
    // False for an empty list or an index past its end; the caption then becomes blank and the
    // image loses its sprite.
    const bool has = m_Value >= 0 && m_Value < static_cast<int>(m_Options.size());
    if (Text* caption = CaptionText()) {
        caption->SetText(has ? m_Options[static_cast<std::size_t>(m_Value)].text : std::string());
    }
    if (Image* image = m_CaptionImage.Get()) {
        image->SetSprite(has ? m_Options[static_cast<std::size_t>(m_Value)].image : nullptr);
        // An option without an image switches the component off, so no empty picture is drawn.
        image->SetEnabled(image->GetSprite() != nullptr);
    }
}

void Dropdown::Show() {
    if (IsExpanded() || !IsActiveAndEnabled() || !IsInteractable()) {
        return;
    }
    Canvas* canvas = GetGameObject().GetComponentInParent<Canvas>();
    while (canvas && !canvas->IsRootCanvas()) {
        // The parent is not null here, because IsRootCanvas returns true for a canvas without one.
        canvas = canvas->GetGameObject().ParentObject()->GetComponentInParent<Canvas>();
    }
    if (canvas == nullptr) {
        return;
    }
    Transform& root = canvas->GetTransform();
    RectTransform& self = GetOrAddRectTransform(GetGameObject());
    const Text* caption = CaptionText();
    // A height of zero or less means that each row is as tall as the control itself.
    const float itemHeight = m_ItemHeight > 0 ? m_ItemHeight : self.Size().y;
    const float scale = canvas->ScaleFactor();

    // The blocker covers the whole canvas below the list and closes it when pressed.
    GameObject& blocker = GameObject::Create("Blocker", &root);
    blocker.SetLayer(GetGameObject().Layer());
    GetOrAddRectTransform(blocker).Stretch();
    blocker.AddComponent<Image>().SetColor(Color::Clear());
    // The list's objects may outlive the control by a frame; they only reach it through a handle.
    const Ref<Dropdown> handle(this);
    blocker.AddComponent<Button>().OnClick().AddListener([handle] {
        if (handle) {
            handle->Hide();
        }
    });
    m_Blocker = Ref<GameObject>(blocker);

    // The list hangs below the control, as wide as it, in canvas units; above it when the screen ends.
    const Rect world = self.WorldRect();
    GameObject& list = GameObject::Create("Dropdown List", &root);
    list.SetLayer(GetGameObject().Layer());
    RectTransform& listRect = GetOrAddRectTransform(list);
    const float listHeight = itemHeight * static_cast<float>(m_Options.size());
    // Opens downwards if there is room, or if there is no room above either. On a 1000 pixel high
    // screen at scale 1, a list of 200 under a control spanning 300 to 340 fits below; for one
    // spanning 100 to 140 it would end at -100, so it goes above, up to 340.
    const bool below =
        world.y - listHeight * scale >= 0 || world.YMax() + listHeight * scale > Screen::Height();
    // The world rectangle is in pixels, so dividing by the scale gives canvas units. The pivot
    // puts the list's top edge on this corner when it opens below, and its bottom edge when above.
    const Vector2 corner = Vector2(world.x, below ? world.y : world.YMax()) / scale;
    listRect.SetPlacement({0, 0}, {0, 0}, {0, below ? 1.0f : 0.0f}, corner,
                          {world.width / scale, listHeight});
    list.AddComponent<Image>().SetColor(m_ListColor);
    m_List = Ref<GameObject>(list);

    for (std::size_t i = 0; i < m_Options.size(); ++i) {
        GameObject& item = GameObject::Create("Item " + std::to_string(i), &list.GetTransform());
        item.SetLayer(GetGameObject().Layer());
        // Rows are anchored to the top edge and stretch across the list's width; with a height of
        // 40, row 2 starts at -80.
        GetOrAddRectTransform(item).SetPlacement({0, 1}, {1, 1}, {0.5f, 1},
                                                 {0, -itemHeight * static_cast<float>(i)}, {0, itemHeight});
        Image& background = item.AddComponent<Image>();
        background.SetColor(static_cast<int>(i) == m_Value ? Color(0.8f, 0.85f, 1.0f, 1) : m_ItemColor);
        // The listener keeps its own copy of the index, as the loop counter is gone by the time of
        // the click.
        const int index = static_cast<int>(i);
        item.AddComponent<Button>().OnClick().AddListener([handle, index] {
            if (handle) {
                handle->Pick(index);
            }
        });

        GameObject& label = GameObject::Create("Item Label", &item.GetTransform());
        label.SetLayer(GetGameObject().Layer());
        RectTransform& labelRect = GetOrAddRectTransform(label);
        labelRect.Stretch();
        labelRect.SetOffsetMin({10, 0});
        Text& text = label.AddComponent<Text>();
        // Keeps the label from taking the hit in place of the item behind it.
        text.SetRaycastTarget(false);
        text.SetColor(m_TextColor);
        if (caption) {
            text.SetFont(caption->GetFont());
            text.SetFontSize(caption->FontSize());
        }
        text.SetAlignment(TextAnchor::MiddleLeft);
        text.SetText(m_Options[i].text);
    }
}

void Dropdown::Hide() {
    if (GameObject* list = m_List.Get()) {
        Destroy(list);
    }
    if (GameObject* blocker = m_Blocker.Get()) {
        Destroy(blocker);
    }
    // Cleared at once, so a second Hide finds nothing to destroy.
    m_List = nullptr;
    m_Blocker = nullptr;
}

void Dropdown::Pick(int index) {
    // Closes first, so listeners run by SetValue see a closed dropdown and may open it again.
    Hide();
    SetValue(index);
}

void Dropdown::OnDisable() {
    // The popup sits under the root canvas and not under this object, so it would stay on screen
    // if it were not closed here.
    Hide();
    Selectable::OnDisable();
}

void Dropdown::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button == InputButton::Left) {
        Show();
    }
}

void Dropdown::OnSubmit(BaseEventData&) {
    Show();
}

void Dropdown::OnCancel(BaseEventData&) {
    Hide();
}

} // namespace engine
