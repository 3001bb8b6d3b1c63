/*
 * Checks that pointer events reach trigger listeners by kind, that a subclass can handle a press
 * itself, and that arrow keys move the selection between controls. Clicks and keys are fed as
 * input and handled by the input module in a frame.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "tests/engine/ui/UIFixture.h"

namespace engine {
namespace {

class Triggers : public test::UIFixture {
protected:
    // Replaces the base set-up with the default input module. Without it neither clicks nor keys
    // would be handled.
    void SetUp() override { UseModule(); }
};

// A trigger that takes presses its own way, as a press listener does.
class PressListener : public EventTrigger {
public:
    std::vector<std::string>* journal = nullptr;
    // The journal pointer is used unchecked, so it has to be set before the first press.
    void OnPointerDown(PointerEventData&) override {
        journal->push_back("pressed " + GetGameObject().Name());
    }
};

TEST_F(Triggers, RunListenersByEventKindAndLetSubclassesOverride) {
    GameObject& node = Node("btnStart", {0, 0}, {200, 100});
    node.AddComponent<Image>();
    EventTrigger& trigger = node.AddComponent<EventTrigger>();
    std::vector<std::string> seen;
    trigger.On(EventTriggerType::PointerClick).AddListener([&](BaseEventData&) { seen.push_back("click"); });
    trigger.On(EventTriggerType::PointerUp).AddListener([&](BaseEventData&) { seen.push_back("up"); });
    Click({540, 960});
    // Listeners were added click first, yet the release is reported before the click: the order
    // comes from the events, not from registration.
    EXPECT_EQ(seen, (std::vector<std::string>{"up", "click"}));

    GameObject& other = Node("btnOther", {0, 300}, {200, 100});
    other.AddComponent<Image>();
    PressListener& listener = other.AddComponent<PressListener>();
    listener.journal = &seen;
    seen.clear();
    // The node lies 300 above the screen centre, hence 960 + 300 = 1260.
    Click({540, 1260});
    EXPECT_EQ(seen, (std::vector<std::string>{"pressed btnOther"}));
}

TEST_F(Triggers, NavigationSelectsTheNearestControlInTheDirection) {
    auto make = [&](const char* name, Vector2 at) -> Button& {
        GameObject& node = Node(name, at, {100, 60});
        node.AddComponent<Image>();
        return node.AddComponent<Button>();
    };
    Button& middle = make("Middle", {0, 0});
    make("Right", {300, 0});
    make("FarRight", {600, 0});
    make("Up", {0, 300});
    make("Disabled", {-300, 0}).SetInteractable(false);
    // Two buttons lie to the right, and the one 300 away wins over the one 600 away.
    EXPECT_EQ(middle.FindSelectable({1, 0})->Name(), "Right");
    EXPECT_EQ(middle.FindSelectable({0, 1})->Name(), "Up");
    EXPECT_EQ(middle.FindSelectable({-1, 0}), nullptr) << "non-interactable controls are skipped";

    // Navigation starts from the selected object, so one must be set first. BeginFrame comes
    // before the key is fed, which makes it a fresh key press in the frame that follows.
    eventSystem->SetSelectedGameObject(&middle.GetGameObject());
    Input::BeginFrame();
    Input::FeedKey(Key::Right, true);
    Frame();
    ASSERT_NE(eventSystem->CurrentSelectedGameObject(), nullptr);
    EXPECT_EQ(eventSystem->CurrentSelectedGameObject()->Name(), "Right");
}

} // namespace
} // namespace engine
