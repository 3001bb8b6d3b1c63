/*
 * Pins down when component hooks run as objects are created, activated, reparented and destroyed.
 * Tests build small object trees, step frames by hand and compare a journal that Recorder
 * components fill with "label:hook" entries. Hooked components make a change from inside a chosen
 * hook, where the engine is still busy with the same object. Destroy waits for the end of the
 * frame, while DestroyImmediate does not. A frame of length 0.0 leaves FixedUpdate out, which
 * keeps the expected journals short.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "tests/support/RuntimeFixture.h"

namespace engine {
namespace {

// Records every hook it receives, tagged with its own label, into a shared journal.
class Recorder : public Component {
public:
    // The journal is held by reference, so the recorders of one test write into one list and their
    // entries show the order across components.
    Recorder(std::vector<std::string>& journal, std::string label) : m_Journal(journal), m_Label(std::move(label)) {}
    void Awake() override { Note("awake"); }
    void OnEnable() override { Note("enable"); }
    void Start() override { Note("start"); }
    void FixedUpdate() override { Note("fixed"); }
    void Update() override {
        // Noted before onUpdate runs, so whatever the callback sets off appears after this entry.
        Note("update");
        if (onUpdate) {
            onUpdate();
        }
    }
    void LateUpdate() override { Note("late"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    // Optional; when empty, Update only makes its note.
    std::function<void()> onUpdate;

private:
    void Note(const char* hook) { m_Journal.push_back(m_Label + ":" + hook); }
    std::vector<std::string>& m_Journal;
    std::string m_Label;
};

class Lifecycle : public test::RuntimeFixture {
protected:
    std::vector<std::string> journal;
};

TEST_F(Lifecycle, RunsHooksInOrderFromCreationToDestruction) {
    GameObject& object = GameObject::Create("A");
    object.AddComponent<Recorder>(journal, "a");
    // On an active object, AddComponent runs Awake and OnEnable before it returns; Start is left
    // to the next frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:awake", "a:enable"}));

    // A frame of 0.02 seconds is long enough for one fixed step, which falls between Start and
    // Update.
    Frames(1, 0.02);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:awake", "a:enable", "a:start", "a:fixed", "a:update", "a:late"}));

    journal.clear();
    Destroy(object);
    EXPECT_TRUE(journal.empty()) << "destruction waits for the end of the frame";
    Frames(1, 0.0);
    // The object still gets its full Update and LateUpdate in the frame that destroys it.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:update", "a:late", "a:disable", "a:destroy"}));
}

TEST_F(Lifecycle, InactiveObjectWakesOnlyWhenActivated) {
    GameObject& object = GameObject::Create("A");
    // Switched off before the component is added, since adding it to an active object would wake
    // it at once.
    object.SetActive(false);
    object.AddComponent<Recorder>(journal, "a");
    Frames(2);
    EXPECT_TRUE(journal.empty());

    object.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:awake", "a:enable"}));
    // Going off and on again before the first frame must not lose the pending Start or run it
    // twice.
    object.SetActive(false);
    object.SetActive(true);
    journal.clear();
    Frames(1, 0.0);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:start", "a:update", "a:late"}));
}

TEST_F(Lifecycle, ObjectActivatedMidFrameStartsBeforeItsFirstUpdate) {
    GameObject& late = GameObject::Create("Late");
    late.SetActive(false);
    late.AddComponent<Recorder>(journal, "late");
    GameObject& trigger = GameObject::Create("Trigger");
    Recorder& switcher = trigger.AddComponent<Recorder>(journal, "t");
    // The switch happens in the middle of the Update stage, after the frame's Start calls were
    // made.
    switcher.onUpdate = [&] { late.SetActive(true); };
    Frames(1, 0.0);
    // Woken and enabled during t's Update, it gets no Update or LateUpdate in that frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"t:awake", "t:enable", "t:start", "t:update", "late:awake",
                                                 "late:enable", "t:late"}));
    journal.clear();
    switcher.onUpdate = nullptr;
    Frames(1, 0.0);
    // Start runs ahead of the whole Update stage. The late recorder was added first but enabled
    // second, and it follows t in both stages.
    EXPECT_EQ(journal, (std::vector<std::string>{"late:start", "t:update", "late:update", "t:late", "late:late"}));
}

TEST_F(Lifecycle, DestroyInsideCallbackIsSafeAndHandlesReadNull) {
    GameObject& parent = GameObject::Create("Parent");
    GameObject& child = GameObject::Create("Child", &parent.GetTransform());
    Recorder& childRecorder = child.AddComponent<Recorder>(journal, "c");
    Recorder& parentRecorder = parent.AddComponent<Recorder>(journal, "p");
    // The handles read null once their objects are gone, whereas the plain references above must
    // not be used after the frame.
    Ref<GameObject> childRef(child);
    Ref<Recorder> recorderRef(childRecorder);
    // The destruction is deferred, so the recorder whose Update is running stays alive until the
    // callback has returned.
    parentRecorder.onUpdate = [&] {
        Destroy(parent);
        Destroy(parent); // twice is harmless
    };
    Frames(1, 0.0);
    EXPECT_FALSE(childRef);
    EXPECT_TRUE(recorderRef == nullptr);
    EXPECT_EQ(GameObject::Find("Child"), nullptr);
    EXPECT_EQ(runtime.GetScene().ObjectCount(), 0u);
    // Both disabled before either is destroyed; children destroyed before parents.
    const std::vector<std::string> tail(journal.end() - 4, journal.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"p:disable", "c:disable", "c:destroy", "p:destroy"}));
}

TEST_F(Lifecycle, DeactivatingParentDisablesDescendantsAndRestoresThem) {
    GameObject& parent = GameObject::Create("Parent");
    GameObject& child = GameObject::Create("Child", &parent.GetTransform());
    child.AddComponent<Recorder>(journal, "c");
    Frames(1, 0.0);
    journal.clear();
    parent.SetActive(false);
    // ActiveInHierarchy also depends on the ancestors, while ActiveSelf is the object's own flag,
    // which the parent's change leaves alone. That flag is what lets the child come back with its
    // parent.
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_TRUE(child.ActiveSelf());
    Frames(1, 0.0);
    parent.SetActive(true);
    // Neither Awake nor Start is repeated, and the frame run while inactive added nothing.
    EXPECT_EQ(journal, (std::vector<std::string>{"c:disable", "c:enable"}));
}

TEST_F(Lifecycle, ComponentLookupsAcrossTheHierarchy) {
    GameObject& root = GameObject::Create("Root");
    GameObject& mid = GameObject::Create("Mid", &root.GetTransform());
    GameObject& leaf = GameObject::Create("Leaf", &mid.GetTransform());
    Recorder& leafRecorder = leaf.AddComponent<Recorder>(journal, "leaf");
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(), &leafRecorder);
    // The upward search begins at the object itself, so the leaf's own Transform is found before
    // Mid's.
    EXPECT_EQ(leaf.GetComponentInParent<Transform>(), &leaf.GetTransform());
    EXPECT_EQ(root.FindChild("Mid/Leaf"), &leaf);
    EXPECT_EQ(GameObject::Find("Root/Mid/Leaf"), &leaf);
    // This makes Leaf inactive in the hierarchy too. Plain lookups then skip it, and passing true
    // brings it back.
    mid.SetActive(false);
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(true), &leafRecorder);
    EXPECT_EQ(GameObject::Find("Leaf"), nullptr);
    EXPECT_EQ(runtime.GetScene().Find("Leaf", true), &leaf);
    // FindDescendant takes a bare name at any depth and finds inactive objects without a flag.
    EXPECT_EQ(root.FindDescendant("Leaf"), &leaf);
}

TEST_F(Lifecycle, SceneUnloadKeepsMarkedObjects) {
    GameObject& kept = GameObject::Create("Kept");
    GameObject::Create("KeptChild", &kept.GetTransform());
    GameObject::Create("Gone");
    // Marking the parent is enough to keep its child as well.
    runtime.GetScene().KeepOnUnload(kept);
    // Takes effect at once; no frame runs before the checks.
    runtime.GetScene().Unload();
    EXPECT_NE(GameObject::Find("Kept/KeptChild"), nullptr);
    EXPECT_EQ(GameObject::Find("Gone"), nullptr);
}

// Runs a chosen action from one hook, once.
class Hooked : public Component {
public:
    enum class When { Awake, Enable, Start, Disable };
    Hooked(When when, std::function<void(Hooked&)> action) : m_When(when), m_Action(std::move(action)) {}
    void Awake() override { Run(When::Awake); }
    void OnEnable() override { Run(When::Enable); }
    void Start() override { Run(When::Start); }
    void OnDisable() override { Run(When::Disable); }

private:
    void Run(When when) {
        if (when == m_When && m_Action) {
            // The action may destroy this component, so it is moved to a local first and stays
            // alive while it runs. Clearing the member makes it run once even if the action
            // triggers the same hook again, since a moved-from std::function is not guaranteed to
            // be empty. Nothing may touch the members after the call.
            auto action = std::move(m_Action);
            m_Action = nullptr;
            action(*this);
        }
    }
    When m_When;
    std::function<void(Hooked&)> m_Action;
};

TEST_F(Lifecycle, ObjectMayDestroyItselfFromItsOwnHooks) {
    using When = Hooked::When;
    struct Case {
        When when;
        bool immediate;
    };
    for (const Case& c : {Case{When::Awake, false}, Case{When::Start, false}, Case{When::Awake, true},
                          Case{When::Enable, true}}) {
        // Gives each case its own number: Awake is 0 and Start is 2, so the cases trace as 0, 4, 1
        // and, for Enable with immediate, 3.
        SCOPED_TRACE(static_cast<int>(c.when) * 2 + c.immediate);
        GameObject& object = GameObject::Create("Doomed");
        // Already awake when the object is destroyed, so it must still receive its OnDestroy,
        // which is checked as the last entry.
        object.AddComponent<Recorder>(journal, "first");
        Ref<GameObject> ref(object);
        // The returned reference is ignored on purpose: with an immediate destruction, the object
        // may be gone before AddComponent returns.
        object.AddComponent<Hooked>(c.when, [&, immediate = c.immediate](Hooked& self) {
            if (immediate) {
                DestroyImmediate(&self.GetGameObject());
            } else {
                Destroy(self.GetGameObject());
            }
        });
        Frames(2);
        EXPECT_FALSE(ref);
        EXPECT_EQ(runtime.GetScene().ObjectCount(), 0u);
        EXPECT_EQ(runtime.ComponentCount(), 0u);
        EXPECT_EQ(journal.back(), "first:destroy");
        journal.clear();
    }
}

TEST_F(Lifecycle, ComponentAddedFromAnotherComponentsHooksWakesOnce) {
    GameObject& object = GameObject::Create("A");
    object.SetActive(false);
    object.AddComponent<Hooked>(Hooked::When::Awake, [&](Hooked& self) {
        self.GetGameObject().AddComponent<Recorder>(journal, "added");
    });
    object.AddComponent<Hooked>(Hooked::When::Enable, [&](Hooked& self) {
        self.GetGameObject().AddComponent<Recorder>(journal, "late");
    });
    // Both Hooked components wait for this call, so each addition happens while the object is
    // still being activated.
    object.SetActive(true);
    Frames(1, 0.0);
    // The additions are woken and enabled once, with no second round from the activation in
    // progress, and both start before either updates.
    EXPECT_EQ(journal, (std::vector<std::string>{"added:awake", "added:enable", "late:awake", "late:enable",
                                                 "added:start", "late:start", "added:update", "late:update",
                                                 "added:late", "late:late"}));
}

TEST_F(Lifecycle, ActiveFlagFlippedInsideEnableOrDisableEndsConsistent) {
    struct Case {
        Hooked::When when;
        bool startActive;
        bool flipBack; // flip and flip back, or flip once
    };
    for (const Case& c :
         {Case{Hooked::When::Enable, false, false}, Case{Hooked::When::Enable, false, true},
          Case{Hooked::When::Disable, true, false}, Case{Hooked::When::Disable, true, true}}) {
        GameObject& parent = GameObject::Create("P");
        GameObject& child = GameObject::Create("C", &parent.GetTransform());
        Recorder& recorder = child.AddComponent<Recorder>(journal, "c");
        parent.SetActive(c.startActive);
        // Hooked runs its action only once, so the flips made here do not set it off again.
        parent.AddComponent<Hooked>(c.when, [&parent, c](Hooked&) {
            parent.SetActive(!parent.ActiveSelf());
            if (c.flipBack) {
                parent.SetActive(!parent.ActiveSelf());
            }
        });
        parent.SetActive(!c.startActive);
        // Starting inactive, the outer call activates the parent and a single flip inside OnEnable
        // returns it to inactive, the starting value. Flipping back as well leaves it active, the
        // opposite of the start. The Disable cases mirror this.
        const bool expected = c.flipBack ? !c.startActive : c.startActive;
        EXPECT_EQ(parent.ActiveInHierarchy(), expected);
        EXPECT_EQ(child.ActiveInHierarchy(), expected);
        EXPECT_EQ(recorder.IsActiveAndEnabled(), expected);
        const long enables = std::count(journal.begin(), journal.end(), "c:enable");
        const long disables = std::count(journal.begin(), journal.end(), "c:disable");
        // Only the difference is fixed: an enabled child has one more enable than disables, and a
        // disabled child has equal numbers, whether or not it was briefly enabled on the way.
        EXPECT_EQ(enables - disables, expected ? 1 : 0) << "every OnEnable has one OnDisable";
        // Comes after the counts, because destroying an enabled child adds another disable to the
        // journal.
        DestroyImmediate(&parent);
        journal.clear();
    }
}

TEST_F(Lifecycle, ReparentingUnderAnInactiveParentAndBack) {
    GameObject& off = GameObject::Create("Off");
    off.SetActive(false);
    GameObject& object = GameObject::Create("Moving");
    object.AddComponent<Recorder>(journal, "m");
    Frames(1, 0.0);
    journal.clear();
    // Moving under an inactive parent disables the object although its own flag stays on.
    object.GetTransform().SetParent(&off.GetTransform());
    EXPECT_FALSE(object.ActiveInHierarchy());
    EXPECT_EQ(GameObject::Find("Moving"), nullptr);
    // A null parent moves it back to the top level, where it is active again.
    object.GetTransform().SetParent(nullptr);
    Frames(1, 0.0);
    // The recorder had started before the move, so it is enabled again without a second Awake or
    // Start.
    EXPECT_EQ(journal, (std::vector<std::string>{"m:disable", "m:enable", "m:update", "m:late"}));
}

TEST_F(Lifecycle, ComponentAndItsObjectDestroyedInOneFrame) {
    // Both requests wait for the same end of frame, and whichever was made first, OnDestroy must
    // run exactly once.
    for (const bool componentFirst : {true, false}) {
        GameObject& object = GameObject::Create("A");
        Recorder& recorder = object.AddComponent<Recorder>(journal, "a");
        if (componentFirst) {
            Destroy(recorder);
            Destroy(object);
        } else {
            Destroy(object);
            Destroy(recorder);
        }
        Frames(1, 0.0);
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "a:destroy"), 1);
        EXPECT_EQ(runtime.GetScene().ObjectCount(), 0u);
        journal.clear();
    }
}

} // namespace
} // namespace engine
