/*
 * Drives UIManager through showing, covering, closing and rebuilding windows, and compares two
 * views after each step: the stack of window states and the calls the windows received. Showing a
 * window adds a state to every entry beneath it, and closing the top one takes that state away
 * again, which is how a covered window learns that it must reappear. Reading the journal through
 * Calls also empties it, so each check sees just the calls since the previous read and steps
 * cannot be reordered freely.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/core/EventID.h"
#include "tests/game/ui/UIFixture.h"

namespace upright::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The three windows of the stack example: A, B and C.
constexpr WindowEnum A = WindowEnum::UIMenu_Window;
constexpr WindowEnum B = WindowEnum::UIMain_Window;
constexpr WindowEnum C = WindowEnum::UILose_Window;

class UIManagerTest : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        // The object names are single letters, so journal entries read "A:open", while the stack
        // texts use the longer WindowName.
        WriteJournalWindow(A, "A");
        WriteJournalWindow(B, "B");
        WriteJournalWindow(C, "C");
    }

    // The stack as "Window{states bottom first}" texts, bottom entry first.
    static std::vector<std::string> Stack() {
        std::vector<std::string> out;
        for (const auto& entry : UIManager::WindowStackOpened()) {
            // For example, an entry for UIMenu_Window with the states true and false becomes
            // "UIMenu_Window{shown,hidden}". The last state is the current one.
            std::string text = std::string(WindowName(entry.Window)) + "{";
            for (std::size_t i = 0; i < entry.states->size(); ++i) {
                text += std::string(i ? "," : "") + ((*entry.states)[i] ? "shown" : "hidden");
            }
            out.push_back(text + "}");
        }
        return out;
    }
    // The journal since the last call.
    static std::vector<std::string> Calls() {
        std::vector<std::string> calls;
        // Swapping with an empty vector hands over the entries and leaves the journal empty in one
        // step. Calling it without using the result discards the calls of a test's preparation.
        calls.swap(Journal());
        return calls;
    }

    UIManager& ui = *UIManager::Instance();
};

TEST_F(UIManagerTest, StackExampleShowsHidesAndRecovers) {
    ui.ShowWindow(A);
    EXPECT_THAT(Stack(), ElementsAre("UIMenu_Window{shown}"));
    EXPECT_THAT(Calls(), ElementsAre("A:attach", "A:open"));

    ui.ShowWindow(B, true);
    // The second argument asks for full cover: A gets a hidden state on top of its shown one and
    // is closed before B is built.
    EXPECT_THAT(Stack(), ElementsAre("UIMenu_Window{shown,hidden}", "UIMain_Window{shown}"));
    EXPECT_THAT(Calls(), ElementsAre("A:close", "B:attach", "B:open"));
    EXPECT_FALSE(ui.IsWindowOpen(A));

    ui.ShowWindow(C);
    // C does not cover fully, so the entries beneath repeat their current state: A stays hidden
    // and B stays shown.
    EXPECT_THAT(Stack(), ElementsAre("UIMenu_Window{shown,hidden,hidden}", "UIMain_Window{shown,shown}",
                                     "UILose_Window{shown}"));
    EXPECT_THAT(Calls(), ElementsAre("C:attach", "C:open"));
    EXPECT_TRUE(ui.IsTopWindow(C));

    ui.CloseWindow(C);
    EXPECT_THAT(Stack(), ElementsAre("UIMenu_Window{shown,hidden}", "UIMain_Window{shown}"));
    // B remains visible beneath C and is refreshed. A gets no call, because its state after the
    // removal is still hidden. C itself is refreshed once more before it closes.
    EXPECT_THAT(Calls(), ElementsAre("B:refresh", "C:refresh", "C:close"));
    EXPECT_FALSE(ui.IsWindowOpen(A));

    ui.CloseWindow(B);
    EXPECT_THAT(Stack(), ElementsAre("UIMenu_Window{shown}"));
    // Dropping the last state of A turns {shown,hidden} into {shown}, so it is opened again. There
    // is no second attach, since the instance was kept while hidden.
    EXPECT_THAT(Calls(), ElementsAre("A:open", "B:refresh", "B:close"));
    EXPECT_TRUE(ui.IsWindowOpen(A));
    EXPECT_FALSE(ui.IsWindowOpen(B));
    // The sibling index stored in the stack entry must match the real one after recovery, or the
    // window would be drawn in the wrong place.
    EXPECT_EQ(ui.GetWindow(A)->GetTransform().SiblingIndex(),
              UIManager::WindowStackOpened().Peek().SiblingIndex);
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(UIManagerTest, LanguageChangeDestroysHiddenWindowsWhichAreRebuiltWithAttachFirst) {
    ui.ShowWindow(A);
    ui.ShowWindow(B, true);
    UIWindow* hidden = ui.GetWindow(A);
    // The Ref turns false when the object itself is gone, which shows that the window was
    // destroyed and not merely forgotten by the manager.
    engine::Ref<UIWindow> oldA(hidden);
    Calls();

    EventDispatcher::TriggerEvent(EventID::EVENT_LANGUAGE_CHANGE);
    Frames(1);
    EXPECT_EQ(ui.GetWindow(A), nullptr);
    EXPECT_FALSE(oldA);
    EXPECT_NE(ui.GetWindow(B), nullptr) << "an open window stays";

    // Recovery must show A again: it is rebuilt from its template.
    ui.CloseWindow(B);
    // The attach before the open marks a new instance; a window that was only hidden would get the
    // open alone.
    EXPECT_THAT(Calls(), ElementsAre("A:attach", "A:open", "B:refresh", "B:close"));
    EXPECT_TRUE(ui.IsWindowOpen(A));

    // B is closed by now, so the memory warning removes it just as the language change removed A,
    // and showing it again starts with attach.
    ui.OnMemoryWarning();
    Frames(1);
    EXPECT_EQ(ui.GetWindow(B), nullptr);
    ui.ShowWindow(B);
    EXPECT_THAT(Calls(), ElementsAre("B:attach", "B:open"));
}

// A window shown by a call the closing recovery makes: by the window reopened beneath, or by the closing
// window's own last refresh. The new window stays on top; the closing one still closes.
class ShownDuringRecovery : public UIManagerTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ShownDuringRecovery, StaysOpenAndTheClosingWindowCloses) {
    ui.ShowWindow(A);
    ui.ShowWindow(B, true);
    const std::string trigger = GetParam();
    // Acts on the one entry that equals the parameter, so C is shown in the middle of
    // CloseWindow(B), before that call has returned.
    JournalWindow::onNote = [&](const std::string& call) {
        if (call == trigger) {
            JournalWindow::onNote = nullptr;
            ui.ShowWindow(C);
        }
    };
    ui.CloseWindow(B);
    EXPECT_FALSE(ui.IsWindowOpen(B));
    EXPECT_TRUE(ui.IsWindowOpen(C));
    EXPECT_TRUE(ui.IsWindowOpen(A));
    // A holds two states, one from its own opening and one from C. The hidden state that B had
    // added is gone, although C was shown while B was still closing.
    EXPECT_THAT(Stack(), ElementsAre("UIMenu_Window{shown,shown}", "UILose_Window{shown}"));

    ui.CloseWindow(C);
    EXPECT_THAT(Stack(), ElementsAre("UIMenu_Window{shown}"));
    EXPECT_TRUE(ui.IsWindowOpen(A));
    EXPECT_FALSE(ui.IsWindowOpen(C));
}

INSTANTIATE_TEST_SUITE_P(UIManagerTest, ShownDuringRecovery, ::testing::Values("A:open", "B:refresh"),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so
                             // "A:open" cannot serve as one. Its first letter picks the name
                             // instead.
                             return std::string(info.param[0] == 'A' ? "ByTheWindowBeneath"
                                                                     : "ByTheClosingWindow");
                         });

TEST_F(UIManagerTest, RefusedAndIgnoredRequestsChangeNothing) {
    ui.ShowWindow(A);
    ui.ShowWindow(C);
    Calls();

    // A is still open beneath C, and a second request without full cover is refused with an error
    // instead of adding an entry.
    ui.ShowWindow(A);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "could not display same window at the same time!!!: UIMenu_Window"));
    EXPECT_THAT(Stack(), ElementsAre("UIMenu_Window{shown,shown}", "UILose_Window{shown}"));

    ui.CloseWindow(A); // below the top
    ui.CloseWindow(B); // never created
    EXPECT_THAT(Calls(), IsEmpty());
    EXPECT_TRUE(ui.IsWindowOpen(A));

    ui.CloseWindow(C, false);
    // With false as the second argument the recovery is skipped: neither window is refreshed, and
    // A keeps the state that C added, so it still lists two.
    EXPECT_THAT(Calls(), ElementsAre("C:close"));
    EXPECT_THAT(Stack(), ElementsAre("UIMenu_Window{shown,shown}"));

    // B has no entry on the stack, so the query answers false and logs an error naming the window.
    EXPECT_FALSE(
        UIManager::WindowStackOpened().IsFinalWindowsInStateInStack(UIManager::WindowStackInfo(0, B, true)));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Error: Windows state error!!! UIMain_Window"));
}

TEST_F(UIManagerTest, FullCoverOfAnOpenWindowClosesThenRefreshesIt) {
    ui.ShowWindow(A);
    Calls();
    ui.ShowWindow(A, true);
    // Unlike the refused request without cover, this one puts A on the stack twice. The lower
    // entry becomes hidden, which closes the window, and the upper one shows the same instance
    // again with a refresh instead of an open.
    EXPECT_THAT(Calls(), ElementsAre("A:close", "A:refresh"));
    EXPECT_THAT(Stack(), ElementsAre("UIMenu_Window{shown,hidden}", "UIMenu_Window{shown}"));
    EXPECT_TRUE(ui.IsWindowOpen(A));
}

TEST_F(UIManagerTest, MissingTemplateIsLoggedAndLeavesNoWindow) {
    // No template was written for this window, so loading fails before anything reaches the stack.
    ui.ShowWindow(WindowEnum::UIWin_Window);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no window: UIWin_Window"));
    EXPECT_EQ(ui.GetWindow(WindowEnum::UIWin_Window), nullptr);
    EXPECT_EQ(UIManager::WindowStackOpened().Count(), 0);
}

TEST_F(UIManagerTest, PointerHooksRaiseEventsAndReachTheWindow) {
    ui.ShowWindow(A);
    Calls();
    // The lookup is checked before its result is dereferenced, so a missing button fails the
    // assertion below instead of crashing the test.
    engine::GameObject* button = ui.GetWindow(A)->GetTrans("btnStart")
                                     ? &ui.GetWindow(A)->GetTrans("btnStart")->GetGameObject()
                                     : nullptr;
    ASSERT_NE(button, nullptr);
    std::vector<std::string> events;
    EventDispatcher::AddEventListener(
        EventID::EVENT_PRESS_UI,
        Callback<engine::GameObject*, UIWindow*>::FromCallable([&](engine::GameObject* go, UIWindow* window) {
            events.push_back("press " + go->Name() + " in " + window->GetGameObject().Name());
        }));
    EventDispatcher::AddEventListener(
        EventID::EVENT_CLICK_UI, Callback<engine::GameObject*>::FromCallable([&](engine::GameObject* go) {
            events.push_back("click " + go->Name());
        }));

    ui.OnPointerDown(button);
    ui.OnPointerUp(button);
    ui.OnPointerClick(button);
    // A null object must raise no event and reach no window; the exact lists below would show an
    // extra entry.
    ui.OnPointerDown(nullptr);
    // The press event carries both the object and its window, the click event only the object. The
    // release appears in the journal alone, as no listener is added for it.
    EXPECT_THAT(events, ElementsAre("press btnStart in A", "click btnStart"));
    EXPECT_THAT(Calls(), ElementsAre("A:down btnStart", "A:up btnStart", "A:click btnStart"));
}

} // namespace
} // namespace upright::test
