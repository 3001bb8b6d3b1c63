#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

template <typename C> class ComponentFields;

class Text;
class Image;

// A control that shows the chosen option and, when clicked, opens a list of all options over the
// canvas. Picking an option sets the value and closes the list; a click anywhere outside the list (or
// cancel) closes it without a change. The list is built from the control's own look: items as tall as
// the control, the caption's font and size.
class Dropdown : public Selectable,
                 public IPointerClickHandler,
                 public ISubmitHandler,
                 public ICancelHandler {
public:
    struct OptionData {
        std::string text;
        std::shared_ptr<Sprite> image;
    };

    std::string_view TypeName() const override { return "Dropdown"; }
    // Template fields (see ComponentRegistry).
    static void DescribeFields(ComponentFields<Dropdown>& fields);
    // The same fields for a class derived from this one (definition in UIFields.h).
    template <typename C> static void DescribeDropdownFields(ComponentFields<C>& fields);

    const std::vector<OptionData>& Options() const { return m_Options; }
    void SetOptions(std::vector<OptionData> options);
    void AddOptions(const std::vector<std::string>& texts);
    void AddOptions(const std::vector<OptionData>& options);
    void ClearOptions();
    // The options' texts (templates author options as a list of texts).
    std::vector<std::string> OptionTexts() const;
    void SetOptionTexts(std::vector<std::string> texts);
    // The index of the chosen option.
    int Value() const { return m_Value; }
    // Clamps to the options, shows the option and notifies listeners when it changed.
    void SetValue(int value);
    void SetValueWithoutNotify(int value);
    UIEvent<int>& OnValueChanged() { return m_OnValueChanged; }

    // The text that shows the chosen option (the first Text below the control unless set).
    Text* CaptionText() const;
    void SetCaptionText(Text* text) { m_CaptionText = Ref<Text>(text); }
    void SetCaptionImage(Image* image) { m_CaptionImage = Ref<Image>(image); }
    // Look of the open list.
    void SetItemHeight(float height) { m_ItemHeight = height; }
    void SetListColors(Color background, Color item, Color text);

    // Writes the chosen option into the caption.
    void RefreshShownValue();
    bool IsExpanded() const { return static_cast<bool>(m_List); }
    void Show();
    void Hide();
    // The root of the open list, or nullptr (its items are named "Item 0", "Item 1", ...).
    GameObject* ListObject() const { return m_List.Get(); }

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;
    void OnCancel(BaseEventData& eventData) override;

protected:
    void Start() override { RefreshShownValue(); }
    void OnDisable() override;

private:
    void Pick(int index);

    std::vector<OptionData> m_Options;
    int m_Value = 0;
    UIEvent<int> m_OnValueChanged;
    Ref<Text> m_CaptionText;
    Ref<Image> m_CaptionImage;
    Ref<GameObject> m_List;
    Ref<GameObject> m_Blocker;
    float m_ItemHeight = 0;
    Color m_ListColor = Color::White();
    Color m_ItemColor = Color(0.95f, 0.95f, 0.95f, 1);
    Color m_TextColor = Color::FromBytes(50, 50, 50);
};

} // namespace engine
