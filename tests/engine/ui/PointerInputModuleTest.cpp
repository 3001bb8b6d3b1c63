/*
 * Checks how input fed frame by frame turns into events on UI objects. Pointer tests place
 * recording targets on the canvas, feed mouse, touch or scroll changes through the fixture's
 * helpers and compare the shared journal with the events expected, often as one exact sequence.
 * Button tests read click counts, selection state and tint, while navigation tests count the
 * moves, submits and cancels that reach the selected object. Input takes effect when a frame runs,
 * so a press and its release are fed in separate frames. A derived module writes its hook calls
 * into the same journal, which shows where they fall among the standard events.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/engine/ui/UIFixture.h"

namespace engine {
namespace {

using Journal = std::vector<std::string>;

class PointerInput : public test::UIFixture {
protected:
    // UseModule also runs one frame, so the module is already current when a test body feeds its
    // first input.
    void SetUp() override { UseModule(); }
};

using LateModules = test::UIFixture;

// Uses the plain fixture, which adds no module, so the test decides when one appears. The journal
// is searched for the click alone, because enter and exit entries are not the point here.
TEST_F(LateModules, AModuleAddedOrSwappedAfterTheEventSystemRanTakesTheInputAtOnce) {
    Target("A", {300, 300}, {100, 100});
    Frame(); // the event system runs with no module yet
    Click({300, 300});
    EXPECT_TRUE(journal.empty()) << "no module, no events";

    StandaloneInputModule& first = UseModule();
    EXPECT_EQ(eventSystem->CurrentInputModule(), &first);
    Click({300, 300});
    EXPECT_NE(std::find(journal.begin(), journal.end(), "A:click"), journal.end());

    journal.clear();
    // The first module goes before the second is added, so the event system must let go of the old
    // one and pick up the new one by itself.
    DestroyImmediate(&first);
    StandaloneInputModule& second = UseModule();
    EXPECT_EQ(eventSystem->CurrentInputModule(), &second) << "the new module, not the destroyed one";
    EXPECT_EQ(second.GetEventSystem(), eventSystem);
    Click({300, 300});
    EXPECT_NE(std::find(journal.begin(), journal.end(), "A:click"), journal.end());
}

TEST_F(PointerInput, MouseClickRunsEnterDownUpClickExit) {
    GameObject& a = Target("A", {300, 300}, {100, 100});
    MouseMove({300, 300});
    MouseButton({300, 300}, true);
    MouseButton({300, 300}, false);
    // A covers 250 to 350 on both axes, so (700, 700) is outside it and the hover ends.
    MouseMove({700, 700});
    EXPECT_EQ(journal, (Journal{"A:enter", "A:down", "A:up", "A:click", "A:exit"}));
    EXPECT_EQ(a.GetComponent<test::EventRecorder>()->lastClickCount, 1);
}

// Left and Right share Panel as parent. Moving from one to the other exits and enters only the
// children, since the pointer never leaves Panel. (500, 650) is on Panel but on neither child, so
// only Right exits; (1000, 1800) is outside Panel, which exits last.
TEST_F(PointerInput, EnterAndExitWalkUpToTheCommonParent) {
    GameObject& panel = Target("Panel", {500, 500}, {400, 400});
    Target("Left", {400, 500}, {100, 100}, &panel.GetTransform());
    Target("Right", {600, 500}, {100, 100}, &panel.GetTransform());
    MouseMove({400, 500});
    MouseMove({600, 500});
    MouseMove({500, 650});
    MouseMove({1000, 1800});
    EXPECT_EQ(journal,
              (Journal{"Left:enter", "Panel:enter", "Left:exit", "Right:enter", "Right:exit", "Panel:exit"}));
}

// The release is over B, so A gets its up and the end of the drag but no click, and B gets the
// drop between those two.
TEST_F(PointerInput, SlidingOffDragsAndDropsInsteadOfClicking) {
    Target("A", {300, 300}, {100, 100});
    Target("B", {600, 300}, {100, 100});
    MouseMove({300, 300});
    MouseButton({300, 300}, true);
    MouseMove({305, 300}); // under the drag threshold
    // This one move does two things in a fixed order: the hover passes from A to B first, then the
    // drag begins on A, the object that was pressed.
    MouseMove({600, 300});
    MouseButton({600, 300}, false);
    EXPECT_EQ(journal, (Journal{"A:enter", "A:down", "A:exit", "B:enter", "A:begindrag", "A:drag", "A:up",
                                "B:drop", "A:enddrag"}));
}

TEST_F(PointerInput, ClicksWithinThreeTenthsOfASecondCountAsRepeats) {
    GameObject& a = Target("A", {300, 300}, {100, 100});
    auto& recorder = *a.GetComponent<test::EventRecorder>();
    Click({300, 300});
    EXPECT_EQ(recorder.lastClickCount, 1);
    Click({300, 300});
    EXPECT_EQ(recorder.lastClickCount, 2);
    Click({300, 300});
    EXPECT_EQ(recorder.lastClickCount, 3);
    // The step of 0.31 s alone is longer than the 0.3 s window, so the next press starts a new
    // count.
    MouseMove({300, 300}, 0.31);
    Click({300, 300});
    EXPECT_EQ(recorder.lastClickCount, 1) << "the window is measured from the previous press";

    Target("B", {600, 300}, {100, 100});
    // The two presses on A around this one are only a few frames apart, well inside the window, so
    // it must be the press on B that resets the count.
    Click({600, 300});
    Click({300, 300});
    EXPECT_EQ(recorder.lastClickCount, 1) << "a press elsewhere in between starts the count again";
}

TEST_F(PointerInput, TouchesTakePriorityOverTheMouse) {
    Target("A", {300, 300}, {100, 100});
    Target("B", {600, 300}, {100, 100});
    // Fed by hand because Finger and MouseButton each start an input frame of their own, and here
    // the mouse press and the touch must fall in the same one.
    Input::BeginFrame();
    Input::FeedMousePosition({600, 300});
    Input::FeedMouseButton(0, true);
    Input::FeedTouch(0, TouchPhase::Began, {300, 300});
    Frame();
    // The mouse button is released in the frame where the finger lifts, so the whole mouse press
    // passes while touch has the input and B never hears of it.
    Input::BeginFrame();
    Input::FeedMouseButton(0, false);
    Input::FeedTouch(0, TouchPhase::Ended, {300, 300});
    Frame();
    EXPECT_EQ(journal, (Journal{"A:enter", "A:down", "A:up", "A:click", "A:exit"}))
        << "the mouse is ignored while fingers are down; a lifted finger leaves what it touched";

    journal.clear();
    Click({600, 300});
    // The mouse handles the press before the move, so a press where the pointer just arrived comes first.
    EXPECT_EQ(journal, (Journal{"B:down", "B:enter", "B:up", "B:click"}));
}

// Each finger keeps its own hover and press. Both land in one frame and are handled in the order
// of their ids; lifting finger 1 first completes B's click while A stays pressed.
TEST_F(PointerInput, TwoFingersPressTwoTargetsAtOnce) {
    Target("A", {300, 300}, {100, 100});
    Target("B", {600, 300}, {100, 100});
    Input::BeginFrame();
    Input::FeedTouch(0, TouchPhase::Began, {300, 300});
    Input::FeedTouch(1, TouchPhase::Began, {600, 300});
    Frame();
    Finger(1, TouchPhase::Ended, {600, 300});
    Finger(0, TouchPhase::Ended, {300, 300});
    EXPECT_EQ(journal, (Journal{"A:enter", "A:down", "B:enter", "B:down", "B:up", "B:click", "B:exit", "A:up",
                                "A:click", "A:exit"}));
}

TEST_F(PointerInput, NoEventsWithoutFocus) {
    Target("A", {300, 300}, {100, 100});
    Input::FeedFocus(false);
    MouseMove({300, 300});
    Click({300, 300});
    EXPECT_TRUE(journal.empty());
    // Nothing fed without focus is replayed later: the journal starts with a fresh enter and holds
    // one click, not two.
    Input::FeedFocus(true);
    MouseMove({300, 300});
    Click({300, 300});
    EXPECT_EQ(journal, (Journal{"A:enter", "A:down", "A:up", "A:click"}));
}

// Ways the release of a mouse press can go missing. Each ends the press on its button without a
// click, so the button is not left pressed and the next click works.
struct MissedRelease;

// The parameter type is only declared at this point, because its function pointer takes this class
// in turn. The using lines make protected members of the fixture public, since the lambdas in the
// table are not members and could not call them otherwise.
class MissedReleases : public PointerInput, public ::testing::WithParamInterface<MissedRelease> {
public:
    // The fixture's input helpers, for the cases.
    using test::UIFixture::eventSystem;
    using test::UIFixture::Finger;
    using test::UIFixture::Frame;
    using test::UIFixture::MouseButton;
};

struct MissedRelease {
    // Becomes the last part of the test's name, so it must be unique in the table and contain no
    // spaces or punctuation.
    const char* name;
    // Called while the left button is held on A at (300, 300). It must feed the release where the
    // module does not see it, and leave input working again when it returns.
    void (*lose)(MissedReleases& t);
};

const MissedRelease MISSED_RELEASES[] = {
    {"FocusLostMidPress",
     [](MissedReleases& t) {
         Input::FeedFocus(false);
         t.MouseButton({300, 300}, false); // released over another window
         Input::FeedFocus(true);
     }},
    {"ReleasedWhileAFingerWasDown",
     [](MissedReleases& t) {
         // The finger lands far from A, so it takes the input over without adding events to A.
         t.Finger(0, TouchPhase::Began, {900, 1800});
         Input::BeginFrame();
         Input::FeedMouseButton(0, false); // the finger has the input this frame
         Input::FeedTouch(0, TouchPhase::Moved, {900, 1790});
         t.Frame();
         t.Finger(0, TouchPhase::Ended, {900, 1790});
     }},
    {"InputModuleSwitchedOffMidPress",
     [](MissedReleases& t) {
         // Kept in a local so that the same module is switched back on, without asking for the
         // current one while it is off.
         BaseInputModule* module = t.eventSystem->CurrentInputModule();
         module->SetEnabled(false);
         t.MouseButton({300, 300}, false);
         module->SetEnabled(true);
     }},
    {"EventSystemSwitchedOffMidPress",
     [](MissedReleases& t) {
         // Here the module itself stays enabled; it is the event system that does not run it
         // during the release.
         t.eventSystem->SetEnabled(false);
         t.MouseButton({300, 300}, false);
         t.eventSystem->SetEnabled(true);
     }},
};

TEST_P(MissedReleases, EndThePressWithoutAClick) {
    GameObject& a = Target("A", {300, 300}, {100, 100});
    // The button sits beside the recorder on one object, so the journal shows which events arrived
    // and the button shows what it made of them.
    Button& button = a.AddComponent<Button>();
    int clicks = 0;
    button.OnClick().AddListener([&] { ++clicks; });
    MouseMove({300, 300});
    MouseButton({300, 300}, true);
    ASSERT_EQ(button.CurrentSelectionState(), Selectable::SelectionState::Pressed);

    GetParam().lose(*this);
    // Gives the module one ordinary frame after the loss, by which time the press must have ended.
    MouseMove({300, 300});
    EXPECT_NE(button.CurrentSelectionState(), Selectable::SelectionState::Pressed) << "stuck pressed";
    // Exactly one up: the press has to end, but not a second time when the input comes back.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "A:up"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "A:click"), 0);
    EXPECT_EQ(clicks, 0);

    Click({300, 300});
    EXPECT_EQ(clicks, 1) << "the next click is an ordinary one";
}

// ValuesIn makes one test per table row, and the lambda names it after the row instead of its
// index.
INSTANTIATE_TEST_SUITE_P(PointerInput, MissedReleases, ::testing::ValuesIn(MISSED_RELEASES),
                         [](const auto& info) { return std::string(info.param.name); });

// The listener runs in the middle of the release. The module must finish that release without
// relying on pointer state which the switch-off has just dropped.
TEST_F(PointerInput, AClickThatSwitchesTheEventSystemOffIsProcessedToTheEnd) {
    GameObject& a = Target("A", {300, 300}, {100, 100});
    Button& button = a.AddComponent<Button>();
    int clicks = 0;
    button.OnClick().AddListener([&] {
        ++clicks;
        eventSystem->SetEnabled(false); // drops the module's pointers while this one is being released
    });
    MouseMove({300, 300});
    Click({300, 300});
    EXPECT_EQ(clicks, 1);
    eventSystem->SetEnabled(true);
    // Still inside A, which reaches to x = 350, so the second click lands on the same button with
    // a newly made pointer.
    MouseMove({310, 300});
    Click({310, 300});
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "A:click"), 2);
}

TEST_F(PointerInput, ScrollGoesToTheObjectUnderThePointer) {
    Target("A", {300, 300}, {100, 100});
    MouseMove({300, 300});
    // Only the scroll is fed, so its target follows from where the earlier move left the mouse.
    Input::BeginFrame();
    Input::FeedScroll({0, -1});
    Frame();
    EXPECT_EQ(journal, (Journal{"A:enter", "A:scroll"}));
}

TEST_F(PointerInput, ButtonClicksOnlyWhileInteractable) {
    // Offset zero from the canvas centre puts the node at (540, 960) on the 1080x1920 screen,
    // which is where the clicks go.
    GameObject& node = Node("Button", {0, 0}, {200, 100});
    node.AddComponent<Image>();
    Button& button = node.AddComponent<Button>();
    int clicks = 0;
    button.OnClick().AddListener([&] { ++clicks; });
    Click({540, 960});
    EXPECT_EQ(clicks, 1);
    Click({540, 960}, 1);
    EXPECT_EQ(clicks, 1) << "a right click does not press a button";
    button.SetInteractable(false);
    Click({540, 960});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button.CurrentSelectionState(), Selectable::SelectionState::Disabled);
}

// The button's own setting is never touched: both its state and its refusal of clicks come from
// the group on its parent.
TEST_F(PointerInput, ACanvasGroupThatIsNotInteractableDisablesButtonsBelow) {
    GameObject& panel = Node("Panel", {0, 0}, {600, 600});
    CanvasGroup& group = panel.AddComponent<CanvasGroup>();
    GameObject& node = Node("Button", {0, 0}, {200, 100}, &panel.GetTransform());
    node.AddComponent<Image>();
    Button& button = node.AddComponent<Button>();
    int clicks = 0;
    button.OnClick().AddListener([&] { ++clicks; });
    group.SetInteractable(false);
    Click({540, 960});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(button.CurrentSelectionState(), Selectable::SelectionState::Disabled);
    // Ten frames at sixty a second are about 0.17 s, so the fade is over when the colour is
    // compared.
    Frames(10); // the tint fades over 0.1 s
    EXPECT_EQ(node.GetComponent<Image>()->TintColor(), button.Colors().disabledColor)
        << "the tint follows the group";
    group.SetInteractable(true);
    Click({540, 960});
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerInput, ButtonTintsFollowHoverPressAndDisable) {
    GameObject& node = Node("Button", {0, 0}, {200, 100});
    Image& image = node.AddComponent<Image>();
    Button& button = node.AddComponent<Button>();
    ColorBlock colors;
    // Without a fade each tint is in place by the end of the frame, or of the call, that changes
    // the state.
    colors.fadeDuration = 0;
    colors.highlightedColor = Color(0.9f, 0.9f, 0.9f);
    button.SetColors(colors);
    MouseMove({540, 960});
    EXPECT_EQ(image.TintColor(), colors.highlightedColor);
    MouseButton({540, 960}, true);
    EXPECT_EQ(image.TintColor(), colors.pressedColor);
    MouseButton({540, 960}, false);
    // The pointer is off the button now, yet the state is Selected and not the normal one, because
    // the press made it the selected object.
    MouseMove({10, 10});
    EXPECT_EQ(button.CurrentSelectionState(), Selectable::SelectionState::Selected);
    button.SetInteractable(false);
    EXPECT_EQ(image.TintColor(), colors.disabledColor);
}

// A module that adds to the standard behaviour at the three hook points, as the game's module does.
class HookedModule : public StandaloneInputModule {
public:
    // Must be set before the first press, as the hooks use it without a null check. The frame run
    // by UseModule comes earlier, but no press is fed in it.
    Journal* journal = nullptr;
    bool throwOnDown = false;

protected:
    // go is null when nothing is under the pointer, which the journal shows as "none".
    void OnPressStarted(GameObject* go) override {
        journal->push_back("hook-down:" + (go ? go->Name() : std::string("none")));
        // Thrown after the entry is written, so the journal has the call even when the hook fails.
        if (throwOnDown) {
            throw std::runtime_error("window handler failed");
        }
    }
    void OnPressEnded(GameObject* go) override {
        journal->push_back("hook-up:" + (go ? go->Name() : "none"));
    }
    // Expects an object, unlike the other two hooks: it follows a click that some object took.
    void OnClickCompleted(GameObject* go) override { journal->push_back("hook-click:" + go->Name()); }
};

class HookedInput : public test::UIFixture {
protected:
    void SetUp() override {
        module = &UseModule<HookedModule>();
        module->journal = &journal;
    }
    HookedModule* module = nullptr;
};

// The down and up hooks receive the object hit, txtOK, while the click hook receives the one that
// handled the click, btnOK. The label has no recorder, so it writes no entries itself.
TEST_F(HookedInput, HooksRunRightAfterTheStandardStepsWithTheirObjects) {
    GameObject& button = Target("btnOK", {500, 500}, {200, 100});
    // The label on top takes the raycast; the button above it handles the press and the click.
    GameObject& label = Node("txtOK", {0, 0}, {100, 50}, &button.GetTransform());
    label.AddComponent<Image>();
    MouseMove({500, 500});
    MouseButton({500, 500}, true);
    MouseButton({500, 500}, false);
    EXPECT_EQ(journal, (Journal{"btnOK:enter", "btnOK:down", "hook-down:txtOK", "btnOK:up", "hook-up:txtOK",
                                "btnOK:click", "hook-click:btnOK"}));
}

TEST_F(HookedInput, SlidingOffReportsDownAndUpButNoClick) {
    Target("btnOK", {500, 500}, {200, 100});
    MouseMove({500, 500});
    MouseButton({500, 500}, true);
    // Nothing lies at (900, 1500), so the up hook gets null and there is no drop, though btnOK
    // still gets its up and the end of its drag.
    MouseMove({900, 1500});
    MouseButton({900, 1500}, false);
    EXPECT_EQ(journal,
              (Journal{"btnOK:enter", "btnOK:down", "hook-down:btnOK", "btnOK:exit", "btnOK:begindrag",
                       "btnOK:drag", "btnOK:up", "hook-up:none", "btnOK:enddrag"}));
}

// The exception must stop at the hook call. If it escaped the press step, the release would have
// no complete press to turn into a click.
TEST_F(HookedInput, AFailingHookIsLoggedAndTheClickStillArrives) {
    Target("btnOK", {500, 500}, {200, 100});
    module->throwOnDown = true;
    Click({500, 500});
    EXPECT_EQ(log.Count(LogLevel::Exception, "window handler failed"), 1);
    EXPECT_EQ(journal.back(), "hook-click:btnOK");
}

// The module sends press and click events for button 1 as well; ignoring them is the Button
// component's own choice.
TEST_F(HookedInput, RightAndMiddleButtonsReachTheHooksToo) {
    Target("btnOK", {500, 500}, {200, 100});
    MouseMove({500, 500});
    journal.clear();
    Click({500, 500}, 1);
    EXPECT_EQ(journal, (Journal{"btnOK:down", "hook-down:btnOK", "btnOK:up", "hook-up:btnOK", "btnOK:click",
                                "hook-click:btnOK"}));
}

// Navigation: a selected object receives moves with the repeat delay and rate.
class MoveCounter : public Component, public IMoveHandler, public ISubmitHandler, public ICancelHandler {
public:
    std::vector<MoveDirection> moves;
    int submits = 0;
    int cancels = 0;
    void OnMove(AxisEventData& e) override { moves.push_back(e.moveDir); }
    void OnSubmit(BaseEventData&) override { ++submits; }
    void OnCancel(BaseEventData&) override { ++cancels; }
};

// Axis values set by the test instead of arrow keys.
class FakeAxes : public BaseInput {
public:
    float horizontal = 0;
    // Any axis but "Horizontal" reads zero, so a test drives one direction at a time.
    float GetAxisRaw(std::string_view axis) const override {
        return axis == "Horizontal" ? horizontal : 0.0f;
    }
    // A key going down moves at once, so "Horizontal" never reports one here and the axis value
    // alone decides. Other buttons keep their normal behaviour.
    bool GetButtonDown(std::string_view button) const override {
        return button == "Horizontal" ? false : BaseInput::GetButtonDown(button);
    }
};

TEST_F(PointerInput, NavigationRepeatsAfterDelayThenAtTheRate) {
    GameObject& node = Node("Selected", {0, 0}, {10, 10});
    MoveCounter& counter = node.AddComponent<MoveCounter>();
    // Moves, submits and cancels go to the selected object, wherever the pointer is.
    eventSystem->SetSelectedGameObject(&node);

    Input::BeginFrame();
    Input::FeedKey(Key::Right, true);
    Frame(0.05);
    EXPECT_EQ(counter.moves.size(), 1u) << "a key going down moves at once";
    for (int i = 0; i < 9; ++i) { // 0.45 s more, still within the 0.5 s delay
        // A new input frame makes the key count as held rather than as just pressed, which would
        // move again at once.
        Input::BeginFrame();
        Frame(0.05);
    }
    EXPECT_EQ(counter.moves.size(), 1u);
    Input::BeginFrame();
    // 0.45 s + 0.06 s = 0.51 s since the first move, just past the delay.
    Frame(0.06);
    EXPECT_EQ(counter.moves.size(), 2u);
    for (int i = 0; i < 10; ++i) { // then one each 0.1 s: at the 4th and 8th frame of 0.03 s
        Input::BeginFrame();
        Frame(0.03);
    }
    // Two moves so far plus the two repeats; the last two frames add only 0.06 s, too little for
    // another.
    EXPECT_EQ(counter.moves.size(), 4u);
    EXPECT_EQ(counter.moves.front(), MoveDirection::Right);

    Input::BeginFrame();
    Input::FeedKey(Key::Right, false);
    Input::FeedKey(Key::Return, true);
    Frame();
    // Return is still held in this frame, and submits stays at one, so a submit needs the key to
    // go down.
    Input::BeginFrame();
    Input::FeedKey(Key::Escape, true);
    Frame();
    EXPECT_EQ(counter.submits, 1);
    EXPECT_EQ(counter.cancels, 1);
}

TEST_F(PointerInput, SmallAxisValuesStayInsideTheDeadZone) {
    auto axes = std::make_shared<FakeAxes>();
    // The module reads its axes from this object from now on; the test keeps a share of it to
    // change the value between frames.
    eventSystem->CurrentInputModule()->SetInputOverride(axes);
    GameObject& node = Node("Selected", {0, 0}, {10, 10});
    MoveCounter& counter = node.AddComponent<MoveCounter>();
    eventSystem->SetSelectedGameObject(&node);
    axes->horizontal = 0.5f;
    Frame(0.2);
    EXPECT_TRUE(counter.moves.empty());
    // The size of the value counts, not its sign: 0.5 was ignored, while -0.7 is far enough out to
    // give a move to the left.
    axes->horizontal = -0.7f;
    Frame(0.2);
    EXPECT_EQ(counter.moves, (std::vector<MoveDirection>{MoveDirection::Left}));
}

} // namespace
} // namespace engine
