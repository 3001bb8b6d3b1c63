// The window templates as shipped, in every language and at both phone sizes: every label reads a text of
// the table, fits its box, stays legible, every control is a finger wide, and nothing leaves the screen.
#include <gtest/gtest.h>

#include <functional>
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

    // A text of the table as the game shows it, with its argument (empty: none).
    struct GameText {
        int textId;
        std::string argument;
    };
    // Runs check on each text in each language, with what to call it in a failure ("tip 34 in English").
    void ForEachInEveryLanguage(
        const std::vector<GameText>& texts, const std::string& kind,
        const std::function<void(const std::string& content, const std::string& what)>& check) {
        for (SystemLanguage language : Languages()) {
            GameDataManager::Instance()->SetSystemLanguage(language);
            for (const GameText& text : texts) {
                const std::string content = text.argument.empty()
                                                ? TextUtility::GetText(text.textId)
                                                : TextUtility::GetTextAndFormat(text.textId, text.argument);
                check(content, kind + " " + std::to_string(text.textId) + " in " +
                                   std::string(SystemLanguageName(language)));
            }
        }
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
        {WindowEnum::UIFreeContinueReward_Window, "Panel/txtContent", 203, -1},
        {WindowEnum::UIFreeContinueReward_Window, "Panel/txtContent", 204, -1},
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

// The menu's parts keep clear of each other however the window is shaped: the title above the map, the
// map above the hint, the hint above the start button.
TEST_F(ScreenContentTest, TheMenuPartsDoNotOverlapAtAnyShape) {
    struct Size {
        int width, height;
    };
    const char* order[] = {"txtTitle", "MiniMap", "HintBg", "btnStart"};
    for (const Size size :
         {Size{540, 960}, Size{768, 1024}, Size{540, 1260}, Size{540, 600}, Size{360, 960}, Size{360, 640}}) {
        engine::Screen::SetSize(size.width, size.height);
        ShowIn(WindowEnum::UIMenu_Window, SystemLanguage::English);
        const std::string at = std::to_string(size.width) + "x" + std::to_string(size.height);
        for (std::size_t i = 0; i + 1 < std::size(order); ++i) {
            const engine::Rect upper =
                engine::GetOrAddRectTransform(*Node(WindowEnum::UIMenu_Window, order[i])).WorldRect();
            const engine::Rect lower =
                engine::GetOrAddRectTransform(*Node(WindowEnum::UIMenu_Window, order[i + 1])).WorldRect();
            EXPECT_GE(upper.y + 0.5f, lower.YMax()) << order[i] << " over " << order[i + 1] << " at " << at;
        }
    }
    engine::Screen::SetSize(540, 960);
}

// Every text the game asks in a prompt fits the prompt's content box, in every language.
TEST_F(ScreenContentTest, PromptTextsFitTheirBox) {
    const std::vector<GameText> texts = {
        {4, ""},  {6, ""},    {15, "30"}, {24, ""},  {29, "3"},
        {38, ""}, {200, "3"}, {201, ""},  {202, ""}, {39, "/home/player/.local/share/upright"},
    };
    ForEachInEveryLanguage(texts, "prompt", [&](const std::string& content, const std::string& what) {
        PromptBox* box = UIUtility::Instance()->ShowPrompt(content);
        ASSERT_NE(box, nullptr);
        Frames(1);
        engine::Canvas::ForceUpdateCanvases();
        ExpectFits(*box->GetGameObject().FindDescendant("txtContent")->GetComponent<engine::Text>(), what);
        box->OnOkClick();
        Frames(1);
    });
}

// Every text the game floats as a tip stays on the one line of its pill, in every language.
TEST_F(ScreenContentTest, TipsFitTheirPillOnOneLine) {
    const std::vector<GameText> texts = {
        {1, ""},     {2, ""},   {34, "+30"}, {34, "-3"}, {35, ""},
        {164, "30"}, {165, ""}, {166, ""},   {167, "3"}, {169, ""},
        {170, ""},   {171, ""}, {172, ""},   {206, ""},  {205, "~/Pictures/Screenshots"},
    };
    ForEachInEveryLanguage(texts, "tip", [&](const std::string& content, const std::string& tip) {
        UIUtility::Instance()->ShowTips(content);
        Frames(1);
        engine::Text* shown = nullptr;
        for (engine::Transform* child : UIManager::Instance()->TopLayer()->Children()) {
            auto* text = child->GetGameObject().Name() == "Tips" && child->GetGameObject().ActiveSelf()
                             ? child->GetGameObject().FindChild("text")->GetComponent<engine::Text>()
                             : nullptr;
            shown = text != nullptr && text->GetText() == content ? text : shown;
        }
        ASSERT_NE(shown, nullptr) << content;
        engine::Canvas::ForceUpdateCanvases();
        const std::string what = tip + ": \"" + content + "\"";
        EXPECT_EQ(shown->Layout().lineCount, 1) << what << " wraps";
        const engine::Rect box = engine::GetOrAddRectTransform(shown->GetGameObject()).GetRect();
        EXPECT_LE(shown->Layout().preferredSize.x, box.width + 0.5f) << what << " too wide";
        EXPECT_GE(shown->CachedFontSize(), LEGIBLE_SIZE) << what << " too small";
        Seconds(3.5, 10); // gone before the next
    });
}

// Whatever takes a press is at least a finger wide on the smallest screen, and every drawn part of every
// window stays on screen, on every shape from 3:4 to 9:21 and in windows down to 360 x 640.
TEST_F(ScreenContentTest, ControlsAreFingerSizedAndNothingLeavesTheScreen) {
    struct Size {
        int width, height;
    };
    for (const Size size : {Size{540, 960}, Size{1080, 2340}, Size{768, 1024}, Size{540, 1260},
                            Size{360, 640}, Size{540, 600}, Size{360, 960}}) {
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
                if (size.width < 540 || size.height < 960) {
                    continue; // a small window: on screen is what matters, fingers use a phone
                }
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
