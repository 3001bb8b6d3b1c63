/*
 * Checks which UI nodes Canvas::RaycastAll reports at a point, and in what order. The tests build
 * nodes through the fixture's Target, change hierarchy, sorting or blocking, and compare the hit
 * names, front to back, after each change. State carries over within a test, so later expectations
 * rest on the earlier steps.
 */
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "tests/engine/ui/UIFixture.h"

namespace engine {
namespace {

class Raycasting : public test::UIFixture {
protected:
    // Lays out the canvases before casting, so nodes and settings changed just above are already
    // in effect; names come back in RaycastAll's own order.
    std::vector<std::string> HitsAt(Vector2 p) {
        Canvas::ForceUpdateCanvases();
        std::vector<std::string> names;
        for (const RaycastResult& hit : Canvas::RaycastAll(p)) {
            names.push_back(hit.gameObject->Name());
        }
        return names;
    }
};

TEST_F(Raycasting, TopmostFirstInReverseDrawOrder) {
    GameObject& back = Target("Back", {500, 500}, {400, 400});
    Target("Child", {500, 500}, {100, 100}, &back.GetTransform());
    Target("Front", {500, 500}, {200, 200});
    EXPECT_EQ(HitsAt({500, 500}), (std::vector<std::string>{"Front", "Child", "Back"}));
    // x = 650 lies inside Back (300 to 700) but right of Front (400 to 600) and Child (450 to
    // 550).
    EXPECT_EQ(HitsAt({650, 500}), (std::vector<std::string>{"Back"}));
    EXPECT_TRUE(HitsAt({900, 900}).empty());

    // Back moves with its sub-tree, so Child now also draws over Front.
    back.GetTransform().SetAsLastSibling();
    EXPECT_EQ(HitsAt({500, 500}), (std::vector<std::string>{"Child", "Back", "Front"}));
}

TEST_F(Raycasting, HigherSortingOrderCanvasComesFirst) {
    Target("Low", {500, 500}, {100, 100});
    GameObject& overlay = GameObject::Create("Overlay");
    overlay.AddComponent<Canvas>().SetSortingOrder(10);
    overlay.AddComponent<CanvasScaler>();
    // Target subtracts the parent's rect centre from the screen position, so the new canvas needs
    // its layout before a node is placed under it.
    Canvas::ForceUpdateCanvases();
    Target("High", {500, 500}, {100, 100}, &overlay.GetTransform());
    EXPECT_EQ(HitsAt({500, 500}), (std::vector<std::string>{"High", "Low"}));
}

TEST_F(Raycasting, RaycastTargetGroupsMasksAndInactiveNodesBlockOrPass) {
    GameObject& back = Target("Back", {500, 500}, {400, 400});
    GameObject& front = Target("Front", {500, 500}, {100, 100});

    front.GetComponent<Image>()->SetRaycastTarget(false);
    EXPECT_EQ(HitsAt({500, 500}), (std::vector<std::string>{"Back"}));
    front.GetComponent<Image>()->SetRaycastTarget(true);

    CanvasGroup& group = front.AddComponent<CanvasGroup>();
    group.SetBlocksRaycasts(false);
    EXPECT_EQ(HitsAt({500, 500}), (std::vector<std::string>{"Back"}));
    group.SetBlocksRaycasts(true);
    group.SetAlpha(0);
    EXPECT_EQ(HitsAt({500, 500}), (std::vector<std::string>{"Front", "Back"})) << "invisible still blocks";

    front.SetActive(false);
    EXPECT_EQ(HitsAt({500, 500}), (std::vector<std::string>{"Back"}));

    // A mask clips its sub-tree: the part of a child outside the mask takes no hits.
    back.AddComponent<RectMask2D>();
    // Overhang spans x 650 to 950 while the mask on Back ends at 700: 690 hits both, 750 is inside
    // Overhang alone and is clipped.
    Target("Overhang", {800, 500}, {300, 100}, &back.GetTransform());
    EXPECT_EQ(HitsAt({690, 500}), (std::vector<std::string>{"Overhang", "Back"}));
    EXPECT_TRUE(HitsAt({750, 500}).empty());
}

TEST_F(Raycasting, NestedGroupWithoutBlockingLetsChildrenThrough) {
    GameObject& panel = Target("Panel", {500, 500}, {400, 400});
    Target("Button", {500, 500}, {100, 100}, &panel.GetTransform());
    panel.AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
    EXPECT_TRUE(HitsAt({500, 500}).empty());
    GameObject& inner = *panel.FindChild("Button");
    // Ignoring parent groups frees Button from the panel's non-blocking group; Panel itself still
    // lets the ray pass.
    inner.AddComponent<CanvasGroup>().SetIgnoreParentGroups(true);
    EXPECT_EQ(HitsAt({500, 500}), (std::vector<std::string>{"Button"}));
}

} // namespace
} // namespace engine
