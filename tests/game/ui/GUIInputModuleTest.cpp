/*
 * Drives simulated mouse input through the event system and checks in what order a button and the
 * window around it hear the press, release and click. SetUp creates the event objects and opens a
 * window with one button; the tests then feed one input change per frame and compare a shared
 * journal, to which the button's handlers, its click listener and the window all append. Because
 * the journal is shared, the order of its entries is the order of delivery.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/core/EventID.h"
#include "game/core/ObjectExtensions.h"
#include "game/ui/GUIInputModule.h"
#include "game/ui/UIPointerListner.h"
#include "tests/game/ui/UIFixture.h"

namespace upright::test {
namespace {

using ::testing::ElementsAre;

// Notes the button's own handling in the journal, next to the window's.
class ButtonJournal : public engine::Component,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler {
public:
    void OnPointerDown(engine::PointerEventData&) override { Journal().push_back("button:down"); }
    void OnPointerUp(engine::PointerEventData&) override { Journal().push_back("button:up"); }
};

class GUIInputModuleTest : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        // Input state is static, so whatever an earlier test fed has to go before the first frame
        // runs.
        engine::Input::Reset();
        // The override and the prefab below must both be in place before ShowWindow, which then
        // builds this small journalling window under the menu's id.
        WindowInfo::Override(WindowEnum::UIMenu_Window, WindowInfo("JournalWindow", "UIMenu_Window"));
        // The root stretches over its parent but has no Image; the 400 by 200 button is the one
        // element with a graphic to hit.
        WriteResource("Prefab/GUI/UIMenu_Window.json", R"({"name": "A", "active": false,
            "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                           {"type": "JournalWindow"}],
            "children": [{"name": "btnStart", "components": [{"type": "RectTransform", "sizeDelta": [400, 200]},
                                                             {"type": "Image"}, {"type": "Button"}]}]})");
        engine::GameObject& events = engine::GameObject::Create("EventSystem");
        events.AddComponent<engine::EventSystem>();
        events.AddComponent<GUIInputModule>();
        UIManager::Instance()->ShowWindow(WindowEnum::UIMenu_Window);
        window = UIManager::Instance()->GetWindow(WindowEnum::UIMenu_Window);
        button = &window->GetTrans("btnStart")->GetGameObject();
        button->AddComponent<ButtonJournal>();
        button->GetComponent<engine::Button>()->OnClick().AddListener(
            [] { Journal().push_back("button:click"); });
        // Centre() reads the button's world rect, so the layout has to be computed before a test
        // asks for it.
        engine::Canvas::ForceUpdateCanvases();
        Frames(1);
        // Drops whatever opening the window wrote, so the exact comparisons below see the test's
        // own input alone.
        Journal().clear();
    }

    // One frame with the mouse at a point and a button going down or up.
    void Mouse(engine::Vector2 at, int mouseButton, bool down) {
        // BeginFrame comes before the feeds, so a press and its release fall into separate frames.
        engine::Input::BeginFrame();
        engine::Input::FeedMousePosition(at);
        engine::Input::FeedMouseButton(mouseButton, down);
        Frames(1);
    }
    // The result is fed as a mouse position unchanged, which relies on the canvas's world units
    // matching screen pixels.
    engine::Vector2 Centre() const { return engine::GetOrAddRectTransform(*button).WorldRect().Center(); }

    UIWindow* window = nullptr;
    engine::GameObject* button = nullptr;
};

TEST_F(GUIInputModuleTest, TapReportsPressReleaseAndClickAfterTheButtonsOwnHandling) {
    Mouse(Centre(), 0, true);
    Mouse(Centre(), 0, false);
    EXPECT_THAT(Journal(), ElementsAre("button:down", "A:down btnStart", "button:up", "A:up btnStart",
                                       "button:click", "A:click btnStart"));
}

TEST_F(GUIInputModuleTest, SlidingOffBeforeReleaseGivesNoClick) {
    Mouse(Centre(), 0, true);
    // The point (1, 1) is in the bottom-left corner, well off the centred button. The button still
    // gets its up, since it took the press, but a click needs the release over the same object.
    Mouse({1, 1}, 0, false);
    // Nothing takes raycasts where the press ended, so the window hears no release.
    EXPECT_THAT(Journal(), ElementsAre("button:down", "A:down btnStart", "button:up"));
}

TEST_F(GUIInputModuleTest, RightButtonReachesTheWindowToo) {
    Mouse(Centre(), 1, true);
    Mouse(Centre(), 1, false);
    // Compares as a superset, so what the button itself does with a right click is left open; just
    // the window's three reports are required.
    EXPECT_THAT(Journal(), ::testing::IsSupersetOf({"A:down btnStart", "A:up btnStart", "A:click btnStart"}));
}

TEST_F(GUIInputModuleTest, AFailingPressHandlerIsLoggedOnceAndTheClickStillArrives) {
    JournalWindow::throwOnDown = true;
    Mouse(Centre(), 0, true);
    Mouse(Centre(), 0, false);
    // The flag is static and would outlive this test's window, so it is put back as soon as the
    // click is done.
    JournalWindow::throwOnDown = false;
    EXPECT_EQ(log.Count(engine::LogLevel::Exception, "press handler broke"), 1);
    EXPECT_THAT(Journal(), ::testing::IsSupersetOf({"button:click", "A:click btnStart"}));
    log.Clear();
}

TEST_F(GUIInputModuleTest, PressListenerCallsEveryHandlerInOrderWithTheControl) {
    auto& listener = ObjectExtensions::GetOrAddComponent<UIPointerListner>(*button);
    struct Target : engine::Component {
        void First(engine::GameObject* go) { Journal().push_back("first " + go->Name()); }
        void Second(engine::GameObject* go) { Journal().push_back("second " + go->Name()); }
    };
    // The target sits on the canvas, not on the button, so the handlers must receive the pressed
    // control as an argument to be able to name it.
    auto& target = canvas->AddComponent<Target>();
    listener.AddListener(UIPointerListner::Handler(&target, &Target::First));
    listener.AddListener(UIPointerListner::Handler(&target, &Target::Second));
    Mouse(Centre(), 0, true);
    EXPECT_THAT(Journal(), ::testing::IsSupersetOf({"first btnStart", "second btnStart"}));
    // IsSupersetOf ignores order, so the entry right after the first handler's is checked
    // separately.
    const auto first = std::find(Journal().begin(), Journal().end(), "first btnStart");
    EXPECT_EQ(*(first + 1), "second btnStart");
}

} // namespace
} // namespace upright::test
