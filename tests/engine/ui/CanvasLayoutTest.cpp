// A canvas is laid out again only when something it depends on changed (the screen, the scale, the
// hierarchy), and whatever changed still shows in every node's rectangle and position afterwards.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/engine/ui/UIFixture.h"

namespace engine {
namespace {

class CanvasLayout : public test::UIFixture {};

// The screen rectangle of a node, as drawing and raycasts see it.
Rect ScreenRect(GameObject& node) {
    return GetOrAddRectTransform(node).WorldRect();
}

TEST_F(CanvasLayout, LaysOutAgainOnlyWhenSomethingChanged) {
    struct Case {
        const char* what;
        std::function<void(GameObject& panel, GameObject& other, GameObject& child)> change;
        // Whether the next ForceUpdateCanvases() has to lay out, not whether the change itself
        // did.
        bool laidOutAgain;
        // The child's screen rectangle afterwards (a 200x100 node stretched across the panel's width).
        Rect expected;
    };
    // The panel is 200x100 around the middle of a 1080x1920 screen, (540, 960), and the child
    // fills it.
    const Rect unchanged = Rect::MinMax({440, 910}, {640, 1010});
    const std::vector<Case> cases = {
        {"nothing changed", [](GameObject&, GameObject&, GameObject&) {}, false, unchanged},
        {"the Transform moved by hand (a tween)",
         [](GameObject& panel, GameObject&, GameObject&) {
             // Anchors and sizes stay as they are, so no layout is needed: the rectangle follows
             // the transform when it is read.
             panel.GetTransform().SetLocalPosition({10, 0, 0});
         },
         false, Rect::MinMax({450, 910}, {650, 1010})},
        {"a size set through the setter lays out at once",
         [](GameObject& panel, GameObject&, GameObject&) {
             GetOrAddRectTransform(panel).SetSizeDelta({400, 100});
         },
         false, Rect::MinMax({340, 910}, {740, 1010})},
        {"the screen changed size",
         [](GameObject&, GameObject&, GameObject&) { Screen::SetSize(2160, 3840); }, true,
         Rect::MinMax({880, 1820}, {1280, 2020})},
        {"the scale changed",
         [](GameObject&, GameObject&, GameObject&) {
             // The changes capture nothing, so the fixture's canvas is looked up by name. Half the
             // reference size on the same screen doubles the scale.
             GameObject::Find("Canvas")->GetComponent<CanvasScaler>()->SetReferenceResolution({540, 960});
         },
         true, Rect::MinMax({340, 860}, {740, 1060})},
        {"the child moved to another parent",
         [](GameObject&, GameObject& other, GameObject& child) {
             // The child stretches over its parent, so it takes the 100x100 of `other`, centred at
             // (540, 960 + 300).
             child.GetTransform().SetParent(&other.GetTransform(), false);
         },
         true, Rect::MinMax({490, 1210}, {590, 1310})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Undoes the case that resized the screen; without it the check against `unchanged` would
        // fail in the case after.
        Screen::SetSize(1080, 1920);
        GameObject& panel = Node("Panel", {0, 0}, {200, 100});
        GameObject& other = Node("Other", {0, 300}, {100, 100});
        GameObject& child = GameObject::Create("Child", &panel.GetTransform());
        RectTransform& rect = GetOrAddRectTransform(child);
        // Anchors at the parent's corners and no extra size make the child's rectangle equal to
        // the panel's.
        rect.SetAnchors({0, 0}, {1, 1});
        rect.SetSizeDelta({0, 0});
        Canvas::ForceUpdateCanvases();
        ASSERT_EQ(ScreenRect(child), unchanged);
        // A second pass leaves the canvas settled, so that a layout seen later comes from the
        // change.
        Canvas::ForceUpdateCanvases();

        c.change(panel, other, child);
        // Read after the change, so that a layout done inside a setter does not count as one done
        // by the frame's pass.
        const std::uint64_t afterChange = RectTransform::LayoutPasses();
        Canvas::ForceUpdateCanvases();
        EXPECT_EQ(RectTransform::LayoutPasses() > afterChange, c.laidOutAgain)
            << "the frame's pass laid the canvas out " << (RectTransform::LayoutPasses() - afterChange)
            << " times";
        EXPECT_EQ(ScreenRect(child), c.expected);
        // Settled: the next frame has nothing to do.
        const std::uint64_t settled = RectTransform::LayoutPasses();
        Canvas::ForceUpdateCanvases();
        EXPECT_EQ(RectTransform::LayoutPasses(), settled) << "a second pass after the change";

        // One case moves the child under `other`, so both parents must go for the child to go with
        // them.
        DestroyImmediate(&panel);
        DestroyImmediate(&other);
        // Undoes the scale case, or the next one would start at a scale of 2.
        canvas->GetGameObject().GetComponent<CanvasScaler>()->SetReferenceResolution({1080, 1920});
    }
}

TEST_F(CanvasLayout, ARectReadAfterItsParentShrankIsTheNewOne) {
    // The rectangle is kept between frames; a parent's change must not leave the child's stale.
    GameObject& panel = Node("Panel", {0, 0}, {400, 200});
    GameObject& child = GameObject::Create("Child", &panel.GetTransform());
    RectTransform& rect = GetOrAddRectTransform(child);
    rect.SetAnchors({0, 0}, {0.5f, 1});
    rect.SetSizeDelta({0, 0});
    // Half of 400 by the full 200. Reading it here also fills the kept rectangle that the next
    // change must replace.
    EXPECT_EQ(rect.Size(), Vector2(200, 200));
    GetOrAddRectTransform(panel).SetSizeDelta({100, 50});
    EXPECT_EQ(rect.Size(), Vector2(50, 50)) << "the child's rectangle follows its parent's at once";
    GameObject& outer = Node("Outer", {0, 0}, {800, 800});
    panel.GetTransform().SetParent(&outer.GetTransform(), false);
    GetOrAddRectTransform(panel).SetAnchors({0, 0}, {1, 1});
    // The size delta is added to the span between the anchors: left at (100, 50) the panel would
    // be 900x850 and the child 450x850.
    GetOrAddRectTransform(panel).SetSizeDelta({0, 0});
    EXPECT_EQ(rect.Size(), Vector2(400, 800)) << "after a move to a new parent";
}

} // namespace
} // namespace engine
