// A window that opens over play holds its controls for a moment: a tap aimed at the bottle that lands as
// the continue screen, a prompt or the menu after a win appears must not spend a revive, a continue or a
// start. Windows opened away from play take a tap at once.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/ui/UIPressGuard.h"
#include "tests/game/screens/ScreensFixture.h"

namespace upright::test {
namespace {

class PressGuardTest : public ScreensFixture {
protected:
    // A tap on the node's centre right now, as a finger that does not wait for the window.
    void TapNow(engine::GameObject& node) {
        engine::Canvas::ForceUpdateCanvases();
        TapAt(engine::GetOrAddRectTransform(node).WorldRect().Center());
    }
    static engine::GameObject* Named(engine::GameObject& root, const std::string& name) {
        engine::GameObject* found = nullptr;
        root.VisitHierarchy(false, [&](const engine::GameObject& object) {
            if (object.Name() == name) {
                found = const_cast<engine::GameObject*>(&object);
            }
            return found == nullptr;
        });
        return found;
    }
};

TEST_F(PressGuardTest, WindowsOpenedOverPlayTakeTapsOnlyAfterTheGuard) {
    struct Case {
        const char* name;
        // Opens the window over play; answers its root and the name of the control to tap.
        std::function<engine::GameObject*()> open;
        const char* control;
        // The control's effect has happened.
        std::function<bool()> pressed;
    };
    int okPressed = 0;
    const Case cases[] = {
        {"the continue screen after a crash",
         [&] {
             GameDataManager::Instance()->SetFreeReviveNum(1);
             GameManager::Instance()->GameOver();
             return &Window(WindowEnum::UIFreeContinueReward_Window)->GetGameObject();
         },
         "btnRevive", [] { return GameManager::Instance()->m_GameState == GameState::Play; }},
        {"a prompt during play",
         [&] {
             return &UIUtility::Instance()
                         ->ShowPrompt(
                             "?", [&] { ++okPressed; }, nullptr, std::nullopt, std::nullopt, true)
                         ->GetGameObject();
         },
         "btnOK", [&] { return okPressed == 1; }},
        {"the menu after a win",
         [&] {
             GameManager::Instance()->Win();
             Seconds(GameManager::MENU_DELAY_AFTER_WIN + 0.02);
             return &Window(WindowEnum::UIMenu_Window)->GetGameObject();
         },
         "btnNextLevel", [] { return GameManager::Instance()->m_GameState == GameState::Play; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartLevel();
        engine::GameObject* window = c.open();
        ASSERT_NE(window, nullptr);
        engine::GameObject* control = Named(*window, c.control);
        ASSERT_NE(control, nullptr);
        ASSERT_TRUE(control->ActiveInHierarchy());
        ASSERT_FALSE(c.pressed());
        TapNow(*control);
        EXPECT_FALSE(c.pressed()) << "a tap as the window opens presses nothing";
        EXPECT_TRUE(window->ActiveInHierarchy()) << "and leaves the window open";
        Seconds(UIPressGuard::GUARD_SECONDS + 0.05);
        EXPECT_FALSE(UIPressGuard::Holding(*window))
            << "the guard lasts " << UIPressGuard::GUARD_SECONDS << " s";
        TapNow(*control);
        EXPECT_TRUE(c.pressed()) << "after the guard the same tap presses";
        GameManager::Instance()->m_GameState = GameState::Init;
        UIManager::Instance()->ShowWindow(WindowEnum::UIMenu_Window, true);
    }
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

TEST_F(PressGuardTest, TheGuardRunsOutWhileTheGameIsPaused) {
    StartLevel();
    GameManager::Instance()->PauseGame();
    int okPressed = 0;
    PromptBox* box = UIUtility::Instance()->ShowPrompt(
        "?", [&] { ++okPressed; }, nullptr, std::nullopt, std::nullopt, true);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(UIPressGuard::Holding(box->GetGameObject()));
    Seconds(UIPressGuard::GUARD_SECONDS + 0.05);
    EXPECT_FALSE(UIPressGuard::Holding(box->GetGameObject())) << "unscaled time, not game time";
    TapNow(*Named(box->GetGameObject(), "btnOK"));
    EXPECT_EQ(okPressed, 1);
}

TEST_F(PressGuardTest, AWindowOpenedAwayFromPlayTakesATapAtOnce) {
    ASSERT_TRUE(Open(WindowEnum::UIMenu_Window));
    EXPECT_FALSE(UIPressGuard::Holding(Window(WindowEnum::UIMenu_Window)->GetGameObject()));
    TapNow(*Node(WindowEnum::UIMenu_Window, "btnStart"));
    EXPECT_TRUE(Open(WindowEnum::UIMain_Window)) << "the boot menu starts at the first tap";
}

} // namespace
} // namespace upright::test
