/*
 * Checks the prompt box and the floating tips against the real prefabs, with clicks fed through
 * the input state or handlers called directly. Prompts and tips both go through the UIUtility
 * singleton, which keeps boxes and tip views for reuse, so SetUp resets it along with the input.
 * The tests follow a box from opening through its action to closing and reuse, and a tip from the
 * queue through its animation back to the pool.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/data/TextUtility.h"
#include "game/ui/GUIInputModule.h"
#include "game/ui/PromptBox.h"
#include "game/ui/TextExt.h"
#include "game/ui/UIUtility.h"
#include "tests/game/ui/UIFixture.h"

namespace upright::test {
namespace {

class PromptBoxTest : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        UseGameAssets();
        // The list of prompt boxes is static. Without the reset, boxes from an earlier test would
        // be reused here and the size checks below would count them.
        UIUtility::ResetForTests();
        engine::Input::Reset();
        engine::GameObject& events = engine::GameObject::Create("EventSystem");
        events.AddComponent<engine::EventSystem>();
        events.AddComponent<GUIInputModule>();
    }

    static std::string TextOf(PromptBox* box, const std::string& path) {
        engine::GameObject* node = box->GetGameObject().FindChild(path);
        // A missing node gives a marker text, so a wrong path shows up as a readable mismatch.
        return node ? node->GetComponent<engine::Text>()->GetText() : "<none>";
    }
    static bool Shown(PromptBox* box, const std::string& path) {
        engine::GameObject* node = box->GetGameObject().FindChild(path);
        // A missing node counts as hidden, and so does one whose parent is inactive.
        return node && node->ActiveInHierarchy();
    }

    // A left click at the centre of the node, through the input state the event system reads.
    void Click(engine::GameObject& node) {
        engine::Canvas::ForceUpdateCanvases();
        const engine::Vector2 at = engine::GetOrAddRectTransform(node).WorldRect().Center();
        // Move, press and release each get a frame of their own, so the pointer is already over
        // the node when the button goes down, and the down and the up are seen as separate
        // changes.
        engine::Input::BeginFrame();
        engine::Input::FeedMousePosition(at);
        Frames(1);
        engine::Input::BeginFrame();
        engine::Input::FeedMouseButton(0, true);
        Frames(1);
        engine::Input::BeginFrame();
        engine::Input::FeedMouseButton(0, false);
        Frames(1);
    }

    UIUtility& Utility() { return *UIUtility::Instance(); }
};

TEST_F(PromptBoxTest, OkRunsItsActionOnceAndClosesTheBox) {
    int ok = 0;
    int cancel = 0;
    PromptBox* box = Utility().ShowPrompt(
        "要退出游戏吗？", [&] { ++ok; }, [&] { ++cancel; });
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetTransform().Parent(), UIManager::Instance()->TopLayer());
    EXPECT_TRUE(box->IsOpened());
    EXPECT_EQ(TextOf(box, "Panel/txtContent"), "要退出游戏吗？");
    // No label was passed to ShowPrompt, so the button falls back to the standard one.
    EXPECT_EQ(TextOf(box, "Panel/btnOK/txtOK"), TextUtility::GetText(7)) << "the template label is text 7";
    EXPECT_TRUE(Shown(box, "Panel/btnCancel"));

    Click(*box->GetGameObject().FindChild("Panel/btnOK"));
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(cancel, 0);
    EXPECT_FALSE(box->IsOpened());
    // Closing also empties the content, so a box waiting for reuse holds nothing of the old
    // prompt.
    EXPECT_EQ(box->Content(), "");
}

TEST_F(PromptBoxTest, BoxesStackAreReusedAndForgetTheirActions) {
    PromptBox* first = Utility().ShowPrompt("one");
    // The null actions leave both buttons without an effect of their own, and the final true asks
    // for a box without Cancel.
    PromptBox* second = Utility().ShowPrompt("two", nullptr, nullptr, "好", "不", true);
    ASSERT_NE(first, second);
    EXPECT_GT(second->GetTransform().SiblingIndex(), first->GetTransform().SiblingIndex());
    EXPECT_FALSE(Shown(second, "Panel/btnCancel"));
    EXPECT_EQ(TextOf(second, "Panel/btnOK/txtOK"), "好");

    int ran = 0;
    // SetData on the open box gives it an action after the fact. The counter then shows whether
    // that action survives closing and reuse.
    first->SetData("one", [&] { ++ran; });
    first->OnOkClick();
    EXPECT_EQ(ran, 1);
    // The closed box comes back for the next prompt, with both buttons and the standard labels.
    PromptBox* reused = Utility().ShowPrompt("three");
    // The second box is still open, so the first is the one free to be reused.
    EXPECT_EQ(reused, first);
    EXPECT_TRUE(Shown(reused, "Panel/btnCancel"));
    EXPECT_EQ(TextOf(reused, "Panel/btnOK/txtOK"), TextUtility::GetText(7));
    EXPECT_EQ(TextOf(reused, "Panel/btnCancel/txtCancel"), TextUtility::GetText(8));
    reused->OnOkClick();
    EXPECT_EQ(ran, 1) << "no OK action was passed to the reused box";
    EXPECT_EQ(UIUtility::PromptBoxes().size(), 2u);
}

TEST_F(PromptBoxTest, AnActionThatOpensAPromptGetsAnotherBox) {
    PromptBox* inner = nullptr;
    // The action runs while the outer box is still taken. If the box were released before its
    // action ran, the inner prompt would land in the same box.
    PromptBox* outer = Utility().ShowPrompt("outer", [&] { inner = Utility().ShowPrompt("inner"); });
    outer->OnOkClick();
    ASSERT_NE(inner, nullptr);
    EXPECT_NE(inner, outer);
    EXPECT_TRUE(inner->IsOpened());
    EXPECT_FALSE(outer->IsOpened());
}

TEST_F(PromptBoxTest, BackOnAnEmptyStackAsksToQuit) {
    // No window has been opened, so there is nothing to close and the call ends in the quit prompt
    // instead.
    UIManager::Instance()->CloseTopWindow();
    ASSERT_EQ(UIUtility::PromptBoxes().size(), 1u);
    PromptBox* box = UIUtility::PromptBoxes()[0].Get();
    EXPECT_EQ(TextOf(box, "Panel/txtContent"), "Do you want to quit application?");
    EXPECT_FALSE(engine::Input::QuitRequested());
    box->OnOkClick();
    EXPECT_TRUE(engine::Input::QuitRequested());
}

TEST_F(PromptBoxTest, TipsQueuedInOneFrameShowTogetherFloatUpAndFade) {
    Utility().ShowTips("第一条");
    Utility().ShowTips("second");
    TipsData small = TipsData::Default("third");
    small.fontSize = 30;
    Utility().ShowTips(small);
    // ShowTips just queues; the views appear when the next frame runs.
    EXPECT_EQ(Utility().QueuedTips(), 3u);
    Frames(1);
    EXPECT_EQ(Utility().QueuedTips(), 0u);
    ObjectPool<TextTips>* pool = Utility().TextTipsPool();
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->countActive(), 3);

    std::vector<engine::GameObject*> tips;
    for (engine::Transform* child : UIManager::Instance()->TopLayer()->Children()) {
        tips.push_back(&child->GetGameObject());
    }
    // No prompt is open in this test, so the top layer's children are exactly the tips, in the
    // order they were queued.
    ASSERT_EQ(tips.size(), 3u);
    EXPECT_EQ(tips[0]->FindChild("text")->GetComponent<TextExt>()->GetText(), "第一条");
    EXPECT_EQ(tips[2]->FindChild("text")->GetComponent<TextExt>()->FontSize(), 30);
    for (engine::GameObject* tip : tips) {
        // All three start from the same place, whatever their text or font size.
        EXPECT_EQ(tip->GetTransform().LocalPosition(), tips[0]->GetTransform().LocalPosition());
    }

    Frames(60); // one second: half the float, a third of the fade
    const float y = tips[0]->GetTransform().LocalPosition().y;
    EXPECT_NEAR(y, UIUtility::TIPS_RISE / 2, UIUtility::TIPS_RISE * 0.05f);
    EXPECT_NEAR(tips[1]->GetComponent<engine::CanvasGroup>()->Alpha(), 2.0f / 3.0f, 0.05f);
    Frames(60);
    EXPECT_NEAR(tips[0]->GetTransform().LocalPosition().y, UIUtility::TIPS_RISE, 0.01f);
    // With the first frame this makes 1 + 60 + 60 + 62 = 183 frames, about 3.05 s, just past the 3
    // s after which a tip is returned.
    Frames(62);
    EXPECT_EQ(pool->countActive(), 0) << "every tip went back to the pool after 3 s";
    EXPECT_FALSE(tips[0]->ActiveSelf());

    Utility().ShowTips("again");
    Frames(1);
    EXPECT_EQ(pool->countAll(), 3) << "a pooled view is reused";
    // This view showed "third" at size 30; it now reads the default 50, so a custom size does not
    // stick to a pooled view.
    EXPECT_EQ(tips[2]->FindChild("text")->GetComponent<TextExt>()->FontSize(), 50);
}

} // namespace
} // namespace upright::test
