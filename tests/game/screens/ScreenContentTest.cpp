// The window templates as shipped, in every language and at both phone sizes: every label reads a text of
// the table, fits its box, stays legible, every control is a finger wide, and nothing leaves the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "game/data/TextUtility.h"
#include "game/ui/TextExt.h"
#include "game/ui/UIPointerListner.h"
#include "tests/game/screens/ScreensFixture.h"

namespace upright::test {
namespace {

const std::vector<WindowEnum>& Screens() {
    static const std::vector<WindowEnum> screens = {
        WindowEnum::UIMenu_Window,
        WindowEnum::UIMain_Window,
        WindowEnum::UIFreeContinueReward_Window,
        WindowEnum::UIAdLoading_Window,
        WindowEnum::UILoading_Window,
        WindowEnum::UIWin_Window,
        WindowEnum::UILose_Window,
        WindowEnum::UILevelWindAdTips_Window,
    };
    return screens;
}

const std::vector<SystemLanguage>& Languages() {
    static const std::vector<SystemLanguage> languages = {
        SystemLanguage::ChineseSimplified, SystemLanguage::ChineseTraditional, SystemLanguage::English};
    return languages;
}

// Smallest text size in canvas units (12 pixels on a 540 x 960 screen).
constexpr int LEGIBLE_SIZE = 24;
// Smallest control side in pixels on a 540 x 960 screen.
constexpr float TOUCH_SIZE = 48;

class ScreenContentTest : public ScreensFixture {
protected:
    // Builds the window anew in the language and shows it on its own, with every part shown (hidden offers
    // and the parts a flow shows later included).
    UIWindow& ShowIn(WindowEnum id, SystemLanguage language) {
        UIManager::Instance()->CloseAllWindow();
        GameDataManager::Instance()->SetSystemLanguage(language);
        UIManager::Instance()->DestroyUnActiveWindow();
        Frames(1);
        UIManager::Instance()->ShowWindow(id, true);
        Frames(1);
        UIWindow& window = *Window(id);
        for (engine::Transform* child :
             window.GetGameObject().GetComponentsInChildren<engine::Transform>(true)) {
            child->GetGameObject().SetActive(true);
        }
        engine::Canvas::ForceUpdateCanvases();
        return window;
    }

    // The text fits its rect at the size best fit chose, and that size is legible.
    static void ExpectFits(engine::Text& text, const std::string& what) {
        const engine::Rect box = engine::GetOrAddRectTransform(text.GetGameObject()).GetRect();
        const engine::TextMesh& layout = text.Layout();
        EXPECT_LE(layout.preferredSize.x, box.width + 0.5f)
            << what << ": \"" << text.GetText() << "\" too wide";
        EXPECT_LE(layout.preferredSize.y, box.height + 0.5f)
            << what << ": \"" << text.GetText() << "\" too tall";
        EXPECT_GE(text.CachedFontSize(), LEGIBLE_SIZE) << what << ": \"" << text.GetText() << "\" too small";
    }
};

TEST_F(ScreenContentTest, EveryLabelReadsTheTableAndFitsInEveryLanguage) {
    int labels = 0;
    for (SystemLanguage language : Languages()) {
        for (WindowEnum id : Screens()) {
            UIWindow& window = ShowIn(id, language);
            for (TextExt* text : window.GetGameObject().GetComponentsInChildren<TextExt>(true)) {
                const std::string what = std::string(WindowName(id)) + "/" + text->GetGameObject().Name() +
                                         " in " + std::string(SystemLanguageName(language));
                if (text->TextID() > 0) {
                    EXPECT_EQ(text->GetText(), TextUtility::GetText(text->TextID(), language)) << what;
                    EXPECT_FALSE(text->GetText().empty()) << what;
                    ++labels;
                }
                ExpectFits(*text, what);
            }
        }
    }
    EXPECT_GE(labels, 3 * 20) << "the windows carry their labels";
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

// Texts the screens write at run time, longest forms, in their boxes.
TEST_F(ScreenContentTest, TextsWrittenByTheScreensFitTheirBoxes) {
    struct Case {
        WindowEnum window;
        const char* path;
        int textId;
        int argument; // -1: none
    };
    const std::vector<Case> cases = {
        {WindowEnum::UIFreeContinueReward_Window, "Panel/txtContent", 26, 2},
        {WindowEnum::UIFreeContinueReward_Window, "Panel/txtContent", 30, 3},
        {WindowEnum::UIMain_Window, "Tips/txtTips", 22, -1},
        {WindowEnum::UIMain_Window, "TripleJump/txtTripleJump", 125, 120},
        {WindowEnum::UIAdLoading_Window, "Panel/Text", 14, -1},
        {WindowEnum::UILoading_Window, "TextBg/Text", 37, -1},
    };
    for (SystemLanguage language : Languages()) {
        for (const Case& c : cases) {
            ShowIn(c.window, language);
            auto* text = Node(c.window, c.path)->GetComponent<engine::Text>();
            ASSERT_NE(text, nullptr) << c.path;
            text->SetText(c.argument < 0 ? TextUtility::GetText(c.textId)
                                         : TextUtility::GetTextAndFormat(c.textId, c.argument));
            ExpectFits(*text, std::string(c.path) + " with text " + std::to_string(c.textId) + " in " +
                                  std::string(SystemLanguageName(language)));
        }
    }
    for (const char* option : {"简体中文", "繁体中文", "English"}) {
        ShowIn(WindowEnum::UIMenu_Window, SystemLanguage::English);
        auto* caption = Node(WindowEnum::UIMenu_Window, "Language/Label")->GetComponent<engine::Text>();
        caption->SetText(option);
        ExpectFits(*caption, option);
    }
}

// Whatever takes a press is at least a finger wide on the smallest screen, and every drawn part of every
// window stays on screen on a 9:16 phone and on a tall 1080 x 2340 one.
TEST_F(ScreenContentTest, ControlsAreFingerSizedAndNothingLeavesTheScreen) {
    struct Size {
        int width, height;
    };
    for (const Size size : {Size{540, 960}, Size{1080, 2340}}) {
        engine::Screen::SetSize(size.width, size.height);
        const float scale = static_cast<float>(size.width) / 540.0f;
        for (WindowEnum id : Screens()) {
            UIWindow& window = ShowIn(id, SystemLanguage::English);
            for (engine::Graphic* graphic :
                 window.GetGameObject().GetComponentsInChildren<engine::Graphic>(true)) {
                engine::GameObject& node = graphic->GetGameObject();
                const std::string what = std::string(WindowName(id)) + "/" + node.Name() + " at " +
                                         std::to_string(size.width) + "x" + std::to_string(size.height);
                const engine::Rect rect = engine::GetOrAddRectTransform(node).WorldRect();
                EXPECT_GE(rect.x, -0.5f) << what;
                EXPECT_GE(rect.y, -0.5f) << what;
                EXPECT_LE(rect.XMax(), size.width + 0.5f) << what;
                EXPECT_LE(rect.YMax(), size.height + 0.5f) << what;
                if (node.GetComponent<engine::Button>() || node.GetComponent<UIPointerListner>()) {
                    EXPECT_GE(rect.height, TOUCH_SIZE * std::min(scale, 1.0f) - 0.5f) << what << " too short";
                    EXPECT_GE(rect.width, TOUCH_SIZE * std::min(scale, 1.0f) - 0.5f) << what << " too narrow";
                }
            }
        }
    }
}

} // namespace
} // namespace upright::test
