/*
 * Runs the UI tween helpers on real nodes and reads the values back after a set number of frames.
 * Each tween is created first and then stepped by Frames, so an expected value follows from the
 * frames elapsed, about 60 to the second unless a step is given.
 */
#include <gtest/gtest.h>

#include "engine/anim/TweenManager.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "tests/engine/ui/UIFixture.h"

namespace engine {
namespace {

class UITweening : public test::UIFixture {
protected:
    TweenManager tweens{runtime};
};

TEST_F(UITweening, FadesColoursMovesAndScales) {
    GameObject& node = Node("Tip", {0, 0}, {100, 100});
    Image& image = node.AddComponent<Image>();
    CanvasGroup& group = node.AddComponent<CanvasGroup>();
    RectTransform& rect = GetOrAddRectTransform(node);
    DoFade(image, 0.0f, 1.0f).SetEase(Ease::Linear);
    DoFade(group, 0.5f, 1.0f).SetEase(Ease::Linear);
    DoColor(image, Color(1, 0, 0, 0), 2.0f).SetDelay(1.0f).SetEase(Ease::Linear);
    DoAnchorPos(rect, {100, 200}, 1.0f).SetEase(Ease::Linear);
    DoScale(rect, 2.0f, 1.0f).SetEase(Ease::Linear);
    Frames(30); // half way
    EXPECT_NEAR(image.GetColor().a, 0.5f, 0.02f);
    EXPECT_NEAR(group.Alpha(), 0.75f, 0.02f);
    EXPECT_NEAR(rect.AnchoredPosition().x, 50, 2);
    EXPECT_NEAR(node.GetTransform().LocalScale().x, 1.5f, 0.02f);
    // That makes 61 frames, just past one second, so the one-second tweens have landed and their
    // end values can be compared exactly.
    Frames(31);
    EXPECT_EQ(rect.AnchoredPosition(), Vector2(100, 200));
    EXPECT_EQ(group.Alpha(), 0.5f);
    // Frame 121 is about two seconds in: one of delay and one of the two-second run, so green is
    // halfway from 1 to 0.
    Frames(60);
    EXPECT_NEAR(image.GetColor().g, 0.5f, 0.05f) << "the colour tween started after its delay";
}

TEST_F(UITweening, DoTextRevealsCharacterByCharacterAndLoopsFromEmpty) {
    GameObject& node = Node("Text", {0, 0}, {600, 100});
    Text& text = node.AddComponent<Text>();
    text.SetText("old");
    const std::string loading = "Load<color=#FFCC00>ing</color>...";
    DoText(text, loading, 1.0f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Restart).SetUpdate(true);
    Time::SetTimeScale(0); // runs on unscaled time, so a paused game still shows it moving
    Frames(1, 0.001);
    EXPECT_EQ(text.GetText(), "") << "the reveal starts from empty, not from the old text";
    // At 0.501 s, five of the ten visible characters show. Tags don't count as characters, and an
    // open one is closed early.
    Frames(1, 0.5);
    EXPECT_EQ(text.GetText(), "Load<color=#FFCC00>i</color>");
    Frames(1, 0.49);
    EXPECT_EQ(text.GetText(), "Load<color=#FFCC00>ing</color>..");
    Frames(1, 0.02);
    EXPECT_TRUE(text.GetText().size() < 8) << "the second loop starts again from empty: " << text.GetText();
    Time::SetTimeScale(1);
}

TEST_F(UITweening, TweensDieWithTheirGraphic) {
    GameObject& node = Node("Gone", {0, 0}, {10, 10});
    Tween tween = DoFade(node.AddComponent<Image>(), 0, 1);
    Frames(2);
    Destroy(node);
    // Four frames are far less than the one-second fade, so only the node's destruction can have
    // ended the tween.
    Frames(2);
    EXPECT_FALSE(tween.IsActive());
}

} // namespace
} // namespace engine
