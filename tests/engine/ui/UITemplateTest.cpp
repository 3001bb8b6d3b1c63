/*
 * Checks that JSON templates become working UI. One test parses a window, instantiates it under
 * the fixture's canvas, compares the built components with the JSON and then clicks the button
 * through the input module. The other feeds a misspelt field and expects no template and a logged
 * error that names it.
 */
#include <gtest/gtest.h>

#include "engine/assets/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIComponents.h"
#include "tests/engine/ui/UIFixture.h"

namespace engine {
namespace {

class UITemplates : public test::UIFixture {
protected:
    // Runs before each test body, so the UI component types are registered by the time a template
    // is parsed.
    void SetUp() override { RegisterUIComponents(); }
};

// The button's targetGraphic is given as a node name, here its own node, and must resolve to the
// Image on it. The label turns raycastTarget off because it covers the whole button.
constexpr const char* PROMPT = R"({
  "name": "UIPromptBox_Window",
  "components": [
    {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
    {"type": "CanvasGroup", "alpha": 0.5}
  ],
  "children": [
    {"name": "btnOK",
     "components": [
       {"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
        "anchoredPosition": [0, 100], "sizeDelta": [300, 120]},
       {"type": "Image", "color": "#336699", "imageType": "Sliced"},
       {"type": "Button", "transition": "ColorTint", "targetGraphic": "btnOK"}
     ],
     "children": [
       {"name": "txtOK",
        "components": [
          {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
          {"type": "Text", "text": "OK", "fontSize": 48, "alignment": "MiddleCenter", "raycastTarget": false,
           "horizontalOverflow": "Overflow"}
        ]}
     ]}
  ]
})";

TEST_F(UITemplates, WindowTemplatesBuildWorkingControls) {
    // Adds the input module and steps a frame, so it is active before the click below.
    UseModule();
    auto prompt = Template::Parse(PROMPT, "UIPromptBox_Window.json");
    ASSERT_NE(prompt, nullptr) << ::testing::PrintToString(log.Errors());
    GameObject* window = prompt->Instantiate(&canvas->GetTransform());
    ASSERT_NE(window, nullptr);
    GameObject* ok = window->FindChild("btnOK");
    ASSERT_NE(ok, nullptr);
    Canvas::ForceUpdateCanvases();
    // The window fills the 1080x1920 canvas. The button hangs from the bottom centre, so its left
    // edge is 540 - 300 / 2 = 390 and its bottom is 100.
    EXPECT_EQ(GetOrAddRectTransform(*ok).WorldRect(), Rect(390, 100, 300, 120));
    EXPECT_EQ(ok->GetComponent<Image>()->GetColor(), Color::FromBytes(0x33, 0x66, 0x99));
    EXPECT_EQ(ok->GetComponent<Image>()->GetType(), Image::Type::Sliced);
    EXPECT_EQ(ok->GetComponent<Button>()->TargetGraphic(), ok->GetComponent<Image>());
    Text* label = ok->FindChild("txtOK")->GetComponent<Text>();
    EXPECT_EQ(label->GetText(), "OK");
    EXPECT_EQ(label->Alignment(), TextAnchor::MiddleCenter);

    int clicks = 0;
    ok->GetComponent<Button>()->OnClick().AddListener([&] { ++clicks; });
    // This is the button's centre, 100 + 120 / 2 = 160 up, a point the stretched label covers too.
    Click({540, 160});
    EXPECT_EQ(clicks, 1) << "the label lets the press through to the button";
}

TEST_F(UITemplates, UnknownUIFieldsAreNamedInTheError) {
    const char* bad = R"({"name": "W", "components": [{"type": "Text", "fontSise": 12}]})";
    EXPECT_EQ(Template::Parse(bad, "Bad.json"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "fontSise")) << ::testing::PrintToString(log.Errors());
}

} // namespace
} // namespace engine
