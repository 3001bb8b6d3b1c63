/*
 * Exercises UIWindow on a small hierarchy built by hand: finding children by name, forwarding
 * calls to widget controllers, and graying controls. Windows and controllers are called directly
 * here, without UIManager showing them, so each test decides which calls arrive and in what order.
 * Two nodes share the name "label" from the start, because lookups keep their results and the
 * tests must tell a fresh search from a remembered one. The last tests turn to the containers that
 * supply sprites.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/DrawList2D.h"
#include "engine/render/Material.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/core/ObjectExtensions.h"
#include "game/ui/SpriteContainer.h"
#include "game/ui/UIWidgetController.h"
#include "tests/game/ui/UIFixture.h"

namespace upright::test {
namespace {

// Counts calls without passing them to the base class, so the numbers tell only whether the window
// attached this controller and forwarded to it.
class CountingController : public UIWidgetController {
public:
    void OnAttach() override { ++attached; }
    void OnOpenWindow() override { ++opened; }
    int attached = 0;
    int opened = 0;
};

// A controller that writes its forwarded calls into the journal as "<object name>:<call>".
class JournalController : public UIWidgetController {
public:
    // The base method forwards to nested controllers, so writing the entry first puts the outer
    // controller before the inner one in the journal.
    void OnOpenWindow() override {
        Note("open");
        UIWidgetController::OnOpenWindow();
    }
    void OnDestroyWindow() override {
        Note("destroy");
        UIWidgetController::OnDestroyWindow();
    }
    void OnPointerClick(engine::GameObject* obj) override {
        Note("click " + obj->Name());
        UIWidgetController::OnPointerClick(obj);
    }

private:
    void Note(const std::string& call) { Journal().push_back(GetGameObject().Name() + ":" + call); }
};

class UIWindowTest : public UIFixture {
protected:
    // Gives every node a RectTransform and makes it the last child of its parent, so the order of
    // calls decides the order of siblings.
    engine::GameObject& Node(const std::string& name, engine::GameObject& parent) {
        engine::GameObject& node = engine::GameObject::Create(name, &parent.GetTransform());
        engine::GetOrAddRectTransform(node);
        return node;
    }
    void SetUp() override {
        UIFixture::SetUp();
        root = &Node("Win", *canvas);
        window = &root->AddComponent<UIWindow>();
        panel = &Node("panel", *root);
        // This label lies deeper than the second one but under an earlier sibling. A depth-first
        // search therefore finds it first, while a breadth-first search would find the other.
        first = &Node("label", *panel);
        second = &Node("label", *root);
    }

    engine::GameObject* root = nullptr;
    UIWindow* window = nullptr;
    engine::GameObject* panel = nullptr;
    engine::GameObject* first = nullptr;
    engine::GameObject* second = nullptr;
};

TEST_F(UIWindowTest, LookupsAreDepthFirstAndRemembered) {
    EXPECT_EQ(window->GetTrans("label"), &first->GetTransform())
        << "parents before children, children in order";
    EXPECT_EQ(window->GetTrans("Win"), &root->GetTransform());
    EXPECT_EQ(window->GetTrans("btnStart"), nullptr);
    Node("btnStart", *root);
    // The failed lookup before the node was created is remembered too. A window must therefore
    // have its children in place before it first asks for them.
    EXPECT_EQ(window->GetTrans("btnStart"), nullptr) << "an absent name stays absent";

    // Two-step form: a cached node under the asked parent is returned, one elsewhere is searched again.
    EXPECT_EQ(window->GetTrans(&panel->GetTransform(), "label"), &first->GetTransform());
    engine::GameObject& other = Node("box", *root);
    engine::GameObject& inner = Node("label", other);
    // The remembered label lies under panel, not under box, so it may not be returned here and the
    // search starts again below box.
    EXPECT_EQ(window->GetTrans(&other.GetTransform(), "label"), &inner.GetTransform());
}

TEST_F(UIWindowTest, ControllerAlreadyOnTheWidgetIsNotAttachedNorForwarded) {
    engine::GameObject& fresh = Node("widget", *root);
    engine::GameObject& authored = Node("authoredWidget", *root);
    auto& existing = authored.AddComponent<CountingController>();
    CountingController* attached =
        window->AttachControllerOnWidget<CountingController>(&fresh.GetTransform());
    // The widget already has a controller, so the call returns that one and adds no second. It is
    // not entered in the window's list either, which is why its counters stay at zero below.
    EXPECT_EQ(window->AttachControllerOnWidget<CountingController>(&authored.GetTransform()), &existing);
    window->OnOpenWindow();
    EXPECT_EQ(attached->attached, 1);
    EXPECT_EQ(attached->opened, 1);
    EXPECT_EQ(existing.attached, 0);
    EXPECT_EQ(existing.opened, 0);
}

TEST_F(UIWindowTest, TwoStepLookupTellsSameNamedLabelsApart) {
    engine::GameObject& widget = Node("widget", *root);
    engine::GameObject& btnA = Node("btnA", widget);
    engine::GameObject& txtA = Node("txt", btnA);
    engine::GameObject& btnB = Node("btnB", widget);
    engine::GameObject& txtB = Node("txt", btnB);
    // Added directly to the node and not attached through the window, as the lookup needs only the
    // controller's own hierarchy.
    auto& controller = widget.AddComponent<UIWidgetController>();
    using Lookup = std::function<engine::Transform*(const std::string&, const std::string&)>;
    // The same expectations run against both owners: the window takes the parent as a Transform
    // from a first lookup, the widget takes both names in one call.
    const std::pair<const char*, Lookup> owners[] = {
        {"window", [&](const std::string& p,
                       const std::string& n) { return window->GetTrans(window->GetTrans(p), n); }},
        {"widget", [&](const std::string& p, const std::string& n) { return controller.GetTrans(p, n); }},
    };
    for (const auto& [owner, lookup] : owners) {
        EXPECT_EQ(lookup("btnA", "txt"), &txtA.GetTransform()) << owner;
        EXPECT_EQ(lookup("btnB", "txt"), &txtB.GetTransform()) << owner << ": not btnA's cached label";
        // Asks for btnA again after btnB's label was found, so a cache that simply keeps the
        // latest "txt" would fail here.
        EXPECT_EQ(lookup("btnA", "txt"), &txtA.GetTransform()) << owner;
        // A missing parent must give null and not fall back to a "txt" found elsewhere in the
        // hierarchy.
        EXPECT_EQ(lookup("btnMissing", "txt"), nullptr) << owner;
    }
}

TEST_F(UIWindowTest, CallsReachNestedControllersUntilTheWindowIsDestroyed) {
    engine::GameObject& widget = Node("widget", *root);
    engine::GameObject& nested = Node("nested", widget);
    engine::GameObject& button = Node("btnOK", nested);
    auto* outer = window->AttachControllerOnWidget<JournalController>(&widget.GetTransform());
    ASSERT_NE(outer, nullptr);
    // Attached to the outer controller and not to the window, so the nested one can be reached
    // only if the outer passes each call on.
    outer->AttachControllerOnWidget<JournalController>(&nested.GetTransform());

    window->OnOpenWindow();
    window->OnPointerClick(&button);
    window->OnDestroyWindow();
    // Each call goes through the outer controller before it reaches the nested one, and
    // destruction follows the same order.
    EXPECT_THAT(Journal(), testing::ElementsAre("widget:open", "nested:open", "widget:click btnOK",
                                                "nested:click btnOK", "widget:destroy", "nested:destroy"));
    // Both levels must drop their lists, so that later calls cannot reach controllers of a
    // destroyed window.
    EXPECT_EQ(window->WidgetControllers(), nullptr);
    EXPECT_EQ(outer->WidgetControllers(), nullptr);
    Journal().clear();
    window->OnOpenWindow();
    EXPECT_TRUE(Journal().empty()) << "the list went with OnDestroyWindow";
}

TEST_F(UIWindowTest, GrayDisablesTheButtonAndSwitchesTheGrayMaterial) {
    UseGameAssets();
    engine::GameObject& button = Node("btnOK", *root);
    auto& image = button.AddComponent<engine::Image>();
    auto& control = button.AddComponent<engine::Button>();
    engine::GameObject& label = Node("txtOK", button);
    auto& text = label.AddComponent<engine::Text>();

    window->SetGray(&button.GetTransform(), true, true);
    EXPECT_FALSE(control.IsEnabled());
    // Checked first, because if the material failed to load both sides of the next comparison
    // would be null and it would pass.
    ASSERT_NE(image.GetMaterial(), nullptr);
    EXPECT_EQ(image.GetMaterial(), ObjectExtensions::GrayMat());
    // The label is a child of the button, so graying covers the whole subtree and not just the
    // given node.
    EXPECT_EQ(text.GetMaterial(), ObjectExtensions::GrayMat());
    window->SetGray(&button.GetTransform(), false, true);
    EXPECT_TRUE(control.IsEnabled());
    // Null is the material the image had before graying, so this checks that the original state
    // has come back.
    EXPECT_EQ(image.GetMaterial(), nullptr);
    EXPECT_EQ(text.GetMaterial(), nullptr);
    window->SetGray(nullptr, true); // nothing to do
}

TEST_F(UIWindowTest, GrayControlsDrawInShadesOfGrayAndComeBackInColour) {
    UseGameAssets();
    engine::GameObject& button = Node("btnOK", *root);
    engine::GetOrAddRectTransform(button).SetSizeDelta({300, 100});
    // The channels differ, as they do in the tints below, so an image that was not converted
    // cannot pass the comparison of equal channels.
    const auto texture = std::make_shared<engine::Texture>(2, 2, engine::Color(1, 0.5f, 0));
    auto& image = button.AddComponent<engine::Image>();
    image.SetSprite(std::make_shared<engine::Sprite>(engine::Sprite::FromTexture(texture)));
    const engine::Color imageColor(0.2f, 0.9f, 0.4f, 1);
    image.SetColor(imageColor);
    engine::GameObject& label = Node("txtOK", button);
    engine::GetOrAddRectTransform(label).SetSizeDelta({300, 100});
    auto& text = label.AddComponent<engine::Text>();
    const engine::Color textColor(1, 0.1f, 0.1f, 1);
    text.SetColor(textColor);
    text.SetFontSize(40);
    text.SetText("OK");
    // Layout is updated before the list is built, so each call sees the current materials and
    // sizes. The list is returned by value, which lets the gray and coloured results be compared
    // side by side.
    const auto draw = [] {
        engine::Canvas::ForceUpdateCanvases();
        engine::DrawList2D list;
        engine::UISystem::BuildDrawList(list);
        return list;
    };

    window->SetGray(&button.GetTransform(), true, true);
    const engine::DrawList2D gray = draw();
    // The image alone gives four vertices, so more than four means that the label was drawn as
    // well and the loop below checks its glyphs too.
    ASSERT_GT(gray.Vertices().size(), 4u) << "the image's quad and the label's glyphs";
    for (const engine::UIVertex& vertex : gray.Vertices()) {
        EXPECT_EQ(vertex.color.r, vertex.color.g);
        EXPECT_EQ(vertex.color.g, vertex.color.b);
    }
    // The image is drawn before its child, so vertex 0 belongs to it. The expected value is 0.0598
    // + 0.5283 + 0.0456 = 0.6337.
    EXPECT_NEAR(gray.Vertices()[0].color.r, 0.299f * 0.2f + 0.587f * 0.9f + 0.114f * 0.4f, 1e-4)
        << "luminance, not a dimmed tint";
    const std::shared_ptr<engine::Texture>& grayTexture = gray.Commands()[0].texture;
    // Graying draws with a separate texture, so other images that share the original keep their
    // colours.
    ASSERT_NE(grayTexture, texture);
    const engine::Color pixel = grayTexture->GetPixel(0, 0);
    EXPECT_EQ(pixel.r, pixel.g);
    EXPECT_EQ(pixel.g, pixel.b);

    window->SetGray(&button.GetTransform(), false, true);
    const engine::DrawList2D colour = draw();
    ASSERT_EQ(colour.Vertices().size(), gray.Vertices().size());
    EXPECT_EQ(colour.Commands()[0].texture, texture);
    for (std::size_t i = 0; i < colour.Vertices().size(); ++i) {
        // The first four vertices are the image's quad and the rest are the label's glyphs, so
        // each part must return to its own tint.
        EXPECT_EQ(colour.Vertices()[i].color, i < 4 ? imageColor : textColor) << "vertex " << i;
    }
}

TEST_F(UIWindowTest, ContainersAnswerListedPathsOnly) {
    auto& container = root->AddComponent<SpriteContainer>();
    // An empty sprite is enough, as the container is checked only for handing back the same
    // pointer.
    auto sprite = std::make_shared<engine::Sprite>();
    container.AddItem("Assets/OriginalAssets/Texture/Sprite/common/MuteOn.png", sprite);
    EXPECT_EQ(container.GetSprite("Assets/OriginalAssets/Texture/Sprite/common/MuteOn.png"), sprite);
    // Differs from the added path only in letter case, so the match must be exact.
    EXPECT_EQ(container.GetSprite("Assets/OriginalAssets/Texture/Sprite/common/muteon.png"), nullptr);
}

TEST_F(UIWindowTest, ImagesComeFromTheirContainers) {
    UseGameAssets();
    auto& image = root->AddComponent<engine::Image>();
    ObjectExtensions::SetSprite(image, "Assets/OriginalAssets/Texture/Sprite/common/SoundOn.png", false);
    ASSERT_NE(image.GetSprite(), nullptr);
    // The width comes from the loaded texture, which shows that the sprite has real image data
    // behind it.
    EXPECT_EQ(image.GetSprite()->texture->Width(), 128);

    // A path that the map does not list gives an empty container path and an error naming it, not
    // an exception.
    EXPECT_EQ(ObjectExtensions::GetImgContainerPath("Assets/nowhere.png"), "");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "get ImgContainerPrefab error: Assets/nowhere.png"));
    log.Clear();
}

} // namespace
} // namespace upright::test
