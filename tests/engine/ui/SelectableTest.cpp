// A selectable keeps what the canvas groups above it said until one of them or the hierarchy changes: every
// kind of change still reaches it at once, the same answer the groups give when asked afresh.
#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/engine/ui/UIFixture.h"

namespace engine {
namespace {

// Members are public because the change lambdas reach them through a SelectableGroups reference,
// which protected access would not allow from a test body.
class SelectableGroups : public test::UIFixture {
public:
    // Panel (group) > Row > Button, and a second panel whose group blocks interaction.
    SelectableGroups()
        : panel(Node("Panel", {0, 0}, {600, 600})),
          row(Node("Row", {0, 0}, {400, 200}, &panel.GetTransform())),
          node(Node("Button", {0, 0}, {200, 100}, &row.GetTransform())),
          locked(Node("Locked", {0, 0}, {600, 600})) {
        group = &panel.AddComponent<CanvasGroup>();
        locked.AddComponent<CanvasGroup>().SetInteractable(false);
        node.AddComponent<Image>();
        button = &node.AddComponent<Button>();
    }

    // These references are initialised in the order they are declared, so panel must stay before
    // row and row before node: each is the parent of the next.
    GameObject& panel;
    GameObject& row;
    GameObject& node;
    GameObject& locked;
    // The group on panel. Row has none until a case adds it.
    CanvasGroup* group = nullptr;
    Button* button = nullptr;
};

// The cases run in order on one hierarchy and each starts from what the last one left, so they
// cannot be moved or dropped singly. For instance, the row under the locked panel becomes
// interactable only because its own group already says yes when it starts to ignore its parents.
TEST_F(SelectableGroups, EveryChangeAboveReachesACachedAnswer) {
    struct Case {
        const char* name;
        std::function<void(SelectableGroups&)> change;
        bool interactable;
    };
    // The lambdas take auto&, so f has a dependent type and calls to its member templates need the
    // word template.
    const std::vector<Case> cases = {
        {"the group says no", [](auto& f) { f.group->SetInteractable(false); }, false},
        {"and yes again", [](auto& f) { f.group->SetInteractable(true); }, true},
        {"a new group in between says no",
         [](auto& f) { f.row.template AddComponent<CanvasGroup>().SetInteractable(false); }, false},
        {"that group switched off",
         [](auto& f) { f.row.template GetComponent<CanvasGroup>()->SetEnabled(false); }, true},
        {"and on again", [](auto& f) { f.row.template GetComponent<CanvasGroup>()->SetEnabled(true); },
         false},
        {"and ignoring the groups above it set", // it still says no itself
         [](auto& f) { f.row.template GetComponent<CanvasGroup>()->SetIgnoreParentGroups(true); }, false},
        {"it says yes", [](auto& f) { f.row.template GetComponent<CanvasGroup>()->SetInteractable(true); },
         true},
        {"it follows the groups above again",
         [](auto& f) { f.row.template GetComponent<CanvasGroup>()->SetIgnoreParentGroups(false); }, true},
        {"the row moved under the locked panel",
         [](auto& f) { f.row.GetTransform().SetParent(&f.locked.GetTransform()); }, false},
        {"the row starting afresh below it",
         [](auto& f) { f.row.template GetComponent<CanvasGroup>()->SetIgnoreParentGroups(true); }, true},
        {"the row back under the first panel, its group removed",
         [](auto& f) {
             f.row.GetTransform().SetParent(&f.panel.GetTransform());
             // Removed at once, so that the panel's group alone decides the answer after the next
             // line.
             DestroyImmediate(f.row.template GetComponent<CanvasGroup>());
             f.group->SetInteractable(false);
         },
         false},
        {"the first panel's group object switched off and on",
         [](auto& f) {
             // The group changes while its object is inactive, and the button must still see the
             // new value after the panel returns.
             f.panel.SetActive(false);
             f.group->SetInteractable(true);
             f.panel.SetActive(true);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Asking before the change fills the cache; otherwise the answer after it would be worked
        // out fresh and a stale one could not show.
        EXPECT_TRUE(button->IsInteractable() == CanvasGroup::Combined(node).interactable);
        c.change(*this);
        EXPECT_EQ(button->IsInteractable(), c.interactable);
        EXPECT_EQ(button->IsInteractable(), CanvasGroup::Combined(node).interactable) << "as asked afresh";
        // IsInteractable answers at once, but the selection state is only required to follow after
        // a frame.
        Frame();
        EXPECT_EQ(button->CurrentSelectionState() == Selectable::SelectionState::Disabled, !c.interactable)
            << "the button's state follows within a frame";
    }
}

} // namespace
} // namespace engine
