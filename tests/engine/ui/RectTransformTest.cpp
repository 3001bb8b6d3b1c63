/*
 * Checks how a RectTransform turns anchors, pivot, anchored position and size delta into a world
 * rect. A table covers the placement rules for several parent sizes, and the other tests change a
 * parent, the plain transform or the offsets and read the result back. The fixture's canvas is
 * centred at (540, 960), which is where those numbers in the expectations come from.
 */
#include <gtest/gtest.h>

#include "tests/engine/ui/UIFixture.h"

namespace engine {
namespace {

class RectLayout : public test::UIFixture {};

// The size is the parent's size times the anchor span, plus sizeDelta. The pivot point sits at
// anchoredPosition from the anchor reference, which is the pivot's fraction of the way between the
// two anchors.
struct LayoutCase {
    const char* name;
    Vector2 parentSize;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expected; // in the parent's space, origin at the parent's bottom-left
};

TEST_F(RectLayout, PlacesNodesByAnchorsAndPivotAcrossParentSizes) {
    // Worked through for "half-width column": the width is 400 * 0.5 - 20 = 180, and pivot x 0
    // puts the left edge at 0 + 10 = 10. For "pivot off centre", the pivot is the top-left corner
    // at (200, 100), so the bottom lies at 100 - 50 = 50.
    const LayoutCase cases[] = {
        {"centred fixed size",
         {400, 200},
         {.5f, .5f},
         {.5f, .5f},
         {.5f, .5f},
         {0, 0},
         {100, 50},
         {150, 75, 100, 50}},
        {"centred, other parent",
         {1000, 800},
         {.5f, .5f},
         {.5f, .5f},
         {.5f, .5f},
         {0, 0},
         {100, 50},
         {450, 375, 100, 50}},
        {"offset from centre",
         {400, 200},
         {.5f, .5f},
         {.5f, .5f},
         {.5f, .5f},
         {10, -20},
         {100, 50},
         {160, 55, 100, 50}},
        {"bottom-left corner, pivot 0", {400, 200}, {0, 0}, {0, 0}, {0, 0}, {5, 5}, {20, 10}, {5, 5, 20, 10}},
        {"top-right corner, pivot 1",
         {400, 200},
         {1, 1},
         {1, 1},
         {1, 1},
         {-5, -5},
         {20, 10},
         {375, 185, 20, 10}},
        {"stretch fills", {400, 200}, {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {0, 0, 400, 200}},
        {"stretch with margins",
         {400, 200},
         {0, 0},
         {1, 1},
         {.5f, .5f},
         {0, 0},
         {-20, -40},
         {10, 20, 380, 160}},
        {"stretch, other parent",
         {1080, 1920},
         {0, 0},
         {1, 1},
         {.5f, .5f},
         {0, 0},
         {-20, -40},
         {10, 20, 1060, 1880}},
        {"top bar stretched horizontally",
         {400, 200},
         {0, 1},
         {1, 1},
         {.5f, 1},
         {0, 0},
         {0, 30},
         {0, 170, 400, 30}},
        {"pivot off centre",
         {400, 200},
         {.5f, .5f},
         {.5f, .5f},
         {0, 1},
         {0, 0},
         {100, 50},
         {200, 50, 100, 50}},
        {"half-width column", {400, 200}, {0, 0}, {.5f, 1}, {0, .5f}, {10, 0}, {-20, 0}, {10, 0, 180, 200}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& parent = Node("Parent", {0, 0}, c.parentSize);
        GameObject& child = GameObject::Create("Child", &parent.GetTransform());
        RectTransform& rect = GetOrAddRectTransform(child);
        rect.SetPlacement(c.anchorMin, c.anchorMax, c.pivot, c.anchoredPosition, c.sizeDelta);
        Canvas::ForceUpdateCanvases();

        const Rect world = rect.WorldRect();
        const Rect parentWorld = GetOrAddRectTransform(parent).WorldRect();
        // The parent is centred on the canvas, so a 400x200 one starts at (340, 860); subtracting
        // its corner gives the parent-relative values the table holds.
        EXPECT_NEAR(world.x - parentWorld.x, c.expected.x, 1e-3);
        EXPECT_NEAR(world.y - parentWorld.y, c.expected.y, 1e-3);
        EXPECT_NEAR(world.width, c.expected.width, 1e-3);
        EXPECT_NEAR(world.height, c.expected.height, 1e-3);
        // Removes this case's parent and child before the next iteration creates nodes with the
        // same names.
        DestroyImmediate(&parent);
    }
}

TEST_F(RectLayout, FollowsParentResizeAndScale) {
    GameObject& parent = Node("Parent", {0, 0}, {400, 200});
    GameObject& child = GameObject::Create("Child", &parent.GetTransform());
    RectTransform& rect = GetOrAddRectTransform(child);
    rect.SetPlacement({1, 0}, {1, 0}, {1, 0}, {0, 0}, {50, 50}); // hugs the bottom-right corner

    // No canvas update follows, so the new size must show in WorldRect at once. The parent grows
    // about its centre: its right edge is 300 from 540 and its bottom 150 below 960.
    GetOrAddRectTransform(parent).SetSizeDelta({600, 300});
    Rect world = rect.WorldRect();
    EXPECT_NEAR(world.XMax(), 540 + 300, 1e-3);
    EXPECT_NEAR(world.y, 960 - 150, 1e-3);

    // Scaling works about the parent's centre pivot, so its half width of 300 becomes 600 and the
    // child's 50 units become 100.
    parent.GetTransform().SetLocalScale({2, 2, 1});
    world = rect.WorldRect();
    EXPECT_NEAR(world.width, 100, 1e-3);
    EXPECT_NEAR(world.XMax(), 540 + 600, 1e-3);
}

TEST_F(RectLayout, MovesThroughTheTransformShowUpAsAnchoredPosition) {
    GameObject& node = Node("Node", {10, 20}, {100, 100});
    RectTransform& rect = GetOrAddRectTransform(node);
    // The anchored position must absorb a move made directly on the transform, 20 + 5 = 25;
    // otherwise the next layout pass would put the node back.
    node.GetTransform().SetPosition(node.GetTransform().Position() + Vector3(0, 5, 0));
    EXPECT_EQ(rect.AnchoredPosition(), Vector2(10, 25));
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(rect.AnchoredPosition(), Vector2(10, 25)) << "a layout pass keeps the move";
    EXPECT_NEAR(rect.WorldRect().Center().y, 960 + 25, 1e-3);
}

TEST_F(RectLayout, OffsetsAndSizeWithCurrentAnchors) {
    GameObject& parent = Node("Parent", {0, 0}, {400, 200});
    GameObject& child = GameObject::Create("Child", &parent.GetTransform());
    RectTransform& rect = GetOrAddRectTransform(child);
    rect.Stretch();
    rect.SetOffsetMin({10, 20});
    // Offsets run from the anchors to the rect's corners, so negative maximum values pull the
    // top-right corner inwards: 400 - 10 - 30 = 360 wide and 200 - 20 - 40 = 140 high.
    rect.SetOffsetMax({-30, -40});
    EXPECT_EQ(rect.GetRect().Size(), Vector2(360, 140));
    EXPECT_EQ(rect.OffsetMin(), Vector2(10, 20));
    EXPECT_EQ(rect.OffsetMax(), Vector2(-30, -40));
    // Axis 0 is horizontal, and 100 is the resulting width, not an amount added to the 400 the
    // anchors span.
    rect.SetSizeWithCurrentAnchors(0, 100);
    EXPECT_FLOAT_EQ(rect.Size().x, 100);
}

} // namespace
} // namespace engine
