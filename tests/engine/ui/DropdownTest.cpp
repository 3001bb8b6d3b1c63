/*
 * Drives a three-option dropdown with simulated clicks and checks its list, value, caption and
 * change events. The fixture places the control at the screen centre and records each notified
 * value. Options can be located only while the list is open.
 */
#include <gtest/gtest.h>

#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UIFixture.h"

namespace engine {
namespace {

class DropdownPick : public test::UIFixture {
protected:
    void SetUp() override {
        UseModule();
        GameObject& node = Node("Language", {0, 0}, {300, 80});
        node.AddComponent<Image>();
        dropdown = &node.AddComponent<Dropdown>();
        // The label covers the whole control, so it is taken out of raycasts and clicks land on
        // the image beneath.
        Node("Label", {0, 0}, {300, 80}, &node.GetTransform()).AddComponent<Text>().SetRaycastTarget(false);
        dropdown->AddOptions({"简体中文", "繁体中文", "English"});
        dropdown->OnValueChanged().AddListener([this](int value) { changes.push_back(value); });
        Frame();
    }
    // Works only while the list is open, because the list object and the item are used without a
    // null check.
    Vector2 ItemCenter(int index) const {
        GameObject* item = dropdown->ListObject()->FindChild("Item " + std::to_string(index));
        return GetOrAddRectTransform(*item).WorldRect().Center();
    }
    Dropdown* dropdown = nullptr;
    std::vector<int> changes;
};

TEST_F(DropdownPick, ClickOpensTheListAndPickingSetsTheValueAndCloses) {
    EXPECT_EQ(dropdown->CaptionText()->GetText(), "简体中文");
    Click({540, 960});
    ASSERT_TRUE(dropdown->IsExpanded());
    EXPECT_LT(ItemCenter(2).y, ItemCenter(1).y) << "options run downwards";
    // The control is 80 high around y = 960, so its lower edge is at 920.
    EXPECT_LT(ItemCenter(0).y, 960 - 40) << "the list hangs below the control";

    Click(ItemCenter(2));
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->Value(), 2);
    EXPECT_EQ(changes, (std::vector<int>{2}));
    EXPECT_EQ(dropdown->CaptionText()->GetText(), "English");
}

TEST_F(DropdownPick, ClickOutsideClosesWithoutChange) {
    Click({540, 960});
    ASSERT_TRUE(dropdown->IsExpanded());
    Click({100, 1800});
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->Value(), 0);
    EXPECT_TRUE(changes.empty());
    // Closing takes effect at once for IsExpanded, but the list object may stay in the scene until
    // the frame has run.
    Frame();
    EXPECT_EQ(GameObject::Find("Dropdown List"), nullptr) << "the list is gone after the frame";
}

TEST_F(DropdownPick, ValueIsClampedAndNotifiesOnlyOnChange) {
    // With three options, 7 is clamped to 2 and notifies once. Setting 2 again changes nothing,
    // and the silent setter updates the caption but adds no entry.
    dropdown->SetValue(7);
    EXPECT_EQ(dropdown->Value(), 2);
    dropdown->SetValue(2);
    dropdown->SetValueWithoutNotify(0);
    EXPECT_EQ(changes, (std::vector<int>{2}));
    EXPECT_EQ(dropdown->CaptionText()->GetText(), "简体中文");
}

} // namespace
} // namespace engine
