// Keys and the gamepad in the windows: the first key shows the focus on the window's main control without
// pressing it, arrows move the focus only within the window on top, the submit key presses the focused
// control, and a pointer press takes the focus mark away.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/ui/EventSystem.h"
#include "game/ui/GUIInputModule.h"
#include "tests/game/screens/ScreensFixture.h"

namespace upright::test {
namespace {

// Feeds keys to the input system and watches which control the input module holds as focused. One
// test follows the first key and the submit key on the menu; the other walks the lose screen with
// the arrows, then a prompt on top of it, and ends with a pointer press. Focus is read after every
// key, since a single step outside the top window is already wrong.
class KeyNavigationTest : public ScreensFixture {
protected:
    // The press and the release each get an input frame and a game step of their own. Fed within
    // one frame, they could cancel out before the game reads the key.
    void Press(engine::Key key) {
        engine::Input::BeginFrame();
        engine::Input::FeedKey(key, true);
        Step();
        engine::Input::BeginFrame();
        engine::Input::FeedKey(key, false);
        Step();
    }
    // The cast is unchecked: the current input module has to be a GUIInputModule by the time a
    // test asks for the focus.
    static GUIInputModule& Module() {
        return *static_cast<GUIInputModule*>(engine::EventSystem::Current()->CurrentInputModule());
    }
    static engine::GameObject* Focused() { return Module().FocusedControl(); }
    // Null counts as outside, so a lost focus fails the assertion before the caller uses the
    // control's name.
    static bool Inside(const engine::GameObject* node, const engine::GameObject& window) {
        return node != nullptr && node->GetTransform().IsChildOf(window.GetTransform());
    }
};

// The gamepad case uses the same key for both presses, which shows that the first press is held
// back because no focus was visible, not because of which key it was.
TEST_F(KeyNavigationTest, TheFirstKeyShowsTheFocusAndTheSubmitKeyPressesIt) {
    const struct {
        const char* name;
        engine::Key first;
        engine::Key submit;
    } cases[] = {
        {"keyboard: an arrow, then Enter", engine::Key::Down, engine::Key::Return},
        {"gamepad: A twice", engine::Key::GamepadA, engine::Key::GamepadA},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Open(WindowEnum::UIMenu_Window));
        Press(c.first);
        engine::GameObject* focused = Focused();
        ASSERT_NE(focused, nullptr) << "the focus shows";
        EXPECT_EQ(focused->Name(), "btnStart") << "on the menu's main control";
        EXPECT_FLOAT_EQ(focused->GetTransform().LocalScale().x, GUIInputModule::FOCUS_SCALE)
            << "larger, so it reads from across the room";
        EXPECT_FALSE(Open(WindowEnum::UIMain_Window)) << "the first key presses nothing";
        Press(c.submit);
        EXPECT_TRUE(Open(WindowEnum::UIMain_Window)) << "the submit key starts the level";
        EXPECT_FLOAT_EQ(Node(WindowEnum::UIMenu_Window, "btnStart")->GetTransform().LocalScale().x, 1.0f)
            << "a control gives its size back when the focus leaves";
        // Brings the menu back on top with the game in its initial state, so the second case also
        // begins with no focus shown.
        GameManager::Instance()->m_GameState = GameState::Init;
        UIManager::Instance()->ShowWindow(WindowEnum::UIMenu_Window, true);
        Seconds(0.5);
    }
}

TEST_F(KeyNavigationTest, ArrowsStayInTheWindowOnTop) {
    StartLevel();
    GameDataManager::Instance()->SetFreeReviveNum(1);
    GameManager::Instance()->GameOver();
    Seconds(0.5);
    engine::GameObject& lose = Window(WindowEnum::UIFreeContinueReward_Window)->GetGameObject();
    std::set<std::string> reached;
    // The order tries to leave the window at its edges as well as move inside it, and the names
    // are collected to prove that both buttons can be reached.
    for (const engine::Key key : {engine::Key::Up, engine::Key::Down, engine::Key::Down, engine::Key::Left,
                                  engine::Key::Right, engine::Key::Down, engine::Key::Up, engine::Key::Up}) {
        Press(key);
        ASSERT_TRUE(Inside(Focused(), lose)) << "never the level screen underneath";
        reached.insert(Focused()->Name());
    }
    EXPECT_TRUE(reached.count("btnRevive")) << ::testing::PrintToString(reached);
    EXPECT_TRUE(reached.count("btnRestart")) << ::testing::PrintToString(reached);

    // A prompt over it holds the keys until it closes.
    int okPressed = 0;
    PromptBox* box = UIUtility::Instance()->ShowPrompt("?", [&] { ++okPressed; });
    Seconds(0.5);
    for (const engine::Key key :
         {engine::Key::Down, engine::Key::Left, engine::Key::Right, engine::Key::Up}) {
        Press(key);
        ASSERT_TRUE(Inside(Focused(), box->GetGameObject())) << "the prompt holds the focus";
    }
    // The button's side is not assumed: up to two steps left, then up to two right. The assertion
    // after the loop catches the case where neither finds it.
    for (int i = 0; i < 4 && Focused()->Name() != "btnOK"; ++i) {
        Press(i < 2 ? engine::Key::Left : engine::Key::Right);
    }
    ASSERT_EQ(Focused()->Name(), "btnOK");
    Press(engine::Key::Return);
    EXPECT_EQ(okPressed, 1);
    EXPECT_FALSE(box->IsOpened());

    // A pointer press ends the key mode: no control stays enlarged under the finger.
    Press(engine::Key::Down);
    ASSERT_NE(Focused(), nullptr);
    // Kept because Focused returns null after the tap, and the size of the control that had the
    // mark still has to be checked.
    engine::GameObject* marked = Focused();
    TapAt({1, 1});
    EXPECT_EQ(Focused(), nullptr);
    EXPECT_FLOAT_EQ(marked->GetTransform().LocalScale().x, 1.0f);
}

} // namespace
} // namespace upright::test
