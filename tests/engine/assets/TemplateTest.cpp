/*
 * Turns JSON templates into game objects and checks the result field by field, from a test data
 * file and from inline text. Parsing finds structural errors, unknown names, bad values and paths
 * that lead nowhere, and returns null with one logged error. Instantiating builds the tree, links
 * references between its objects and only then wakes the components. A reference whose target
 * object lacks the wanted component is reported at that later stage, and the object is still
 * created.
 */
#include "engine/assets/Template.h"

#include <gmock/gmock.h>

#include "engine/assets/Resources.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/platform/Paths.h"
#include "tests/engine/assets/Probe.h"
#include "tests/support/RuntimeFixture.h"

namespace engine::test {
namespace {

class TemplateTest : public RuntimeFixture {
protected:
    void SetUp() override {
        Paths::SetAssetsRoot(std::string(UPRIGHT_TEST_DATA_DIR) + "/templates");
        // Prefabs cached under another assets root must not answer for paths in this one.
        Resources::ClearCache();
    }
    void TearDown() override {
        RuntimeFixture::TearDown();
        Resources::ClearCache();
        Paths::SetAssetsRoot({});
    }
};

// Compares each axis within 1e-4, since angles that pass through quaternions and positions that
// pass through parent transforms do not come back bit for bit.
void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(TemplateTest, EveryFieldKindLoadsAndTwoInstancesReferenceOnlyThemselves) {
    auto cabinet = Resources::Load<Template>("Prefab/EveryKind");
    ASSERT_NE(cabinet, nullptr);
    GameObject* first = cabinet->Instantiate();
    // The position given here replaces the template's own {1, 2, 3}, which the first instance
    // keeps.
    GameObject* second = cabinet->Instantiate(nullptr, {10, 0, 0}, EulerToQuaternion({0, 0, 0}));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(first, second);

    EXPECT_EQ(first->Name(), "Cabinet");
    EXPECT_EQ(first->Tag(), "Finish");
    EXPECT_EQ(first->Layer(), Layers::GROUND);
    ExpectNear(first->GetTransform().LocalPosition(), {1, 2, 3});
    ExpectNear(first->GetTransform().LocalEulerAngles(), {0, 90, 0});
    ExpectNear(first->GetTransform().LocalScale(), {2, 2, 2});
    ExpectNear(second->GetTransform().Position(), {10, 0, 0});

    auto* probe = first->GetComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_TRUE(probe->flag);
    EXPECT_EQ(probe->count, 7);
    EXPECT_FLOAT_EQ(probe->speed, 2.5f);
    EXPECT_DOUBLE_EQ(probe->precise, 0.125);
    EXPECT_EQ(probe->label, "top shelf");
    EXPECT_EQ(probe->offset2, Vector2(1, 2));
    EXPECT_EQ(probe->offset3, Vector3(1, 2, 3));
    EXPECT_EQ(probe->offset4, Vector4(1, 2, 3, 4));
    ExpectNear(QuaternionToEuler(probe->turn), {0, 0, 90});
    // The two colours cover both ways of writing one: tint is compared with byte channels, shade
    // with fractions.
    EXPECT_EQ(probe->tint, Color::FromBytes(255, 128, 0, 64));
    EXPECT_EQ(probe->shade, Color(0.25f, 0.5f, 0.75f, 1.0f));
    EXPECT_THAT(probe->weights, ::testing::ElementsAre(1.0f, 2.5f, 4.0f));
    EXPECT_THAT(probe->labels, ::testing::ElementsAre("a", "b"));
    EXPECT_EQ(probe->mode, Probe::Mode::Once);
    ASSERT_NE(probe->note, nullptr);
    EXPECT_EQ(probe->note->Text(), "Handle with care.\n");

    GameObject* door = first->FindChild("Door");
    GameObject* hinge = first->FindChild("Door/Hinge");
    ASSERT_NE(door, nullptr);
    ASSERT_NE(hinge, nullptr);
    EXPECT_EQ(door->Layer(), Layers::PROP);
    // Only the hinge itself is switched off. Its parent stays active, so the flag belongs to the
    // single object and does not spread upwards.
    EXPECT_FALSE(hinge->ActiveSelf());
    EXPECT_TRUE(door->ActiveSelf());
    auto* doorProbe = door->GetComponent<Probe>();
    ASSERT_NE(doorProbe, nullptr);
    // Here the component is disabled while its object is active, which is why its enable count is
    // still 0 at the end of this test.
    EXPECT_FALSE(doorProbe->IsEnabled());
    // The root probe's peerCountAtAwake is checked against this same 3 further down, so the door's
    // fields must be filled in before the root wakes.
    EXPECT_EQ(doorProbe->count, 3);

    // References land in the instance they belong to.
    EXPECT_EQ(probe->self.Get(), first);
    EXPECT_EQ(probe->pivot.Get(), &hinge->GetTransform());
    EXPECT_EQ(probe->peer.Get(), doorProbe);
    ASSERT_EQ(probe->points.size(), 2u);
    EXPECT_EQ(probe->points[0].Get(), door);
    EXPECT_EQ(probe->points[1].Get(), hinge);
    // The two probes point at each other. Whichever is built first refers to one that does not
    // exist yet, so references can be linked only after the whole tree is built.
    EXPECT_EQ(doorProbe->peer.Get(), probe == nullptr ? nullptr : first->GetComponent<Probe>());

    auto* secondProbe = second->GetComponent<Probe>();
    ASSERT_NE(secondProbe, nullptr);
    // Both trees hold the same names and paths, so a lookup through the whole scene could return
    // the first cabinet's objects here. Paths have to be resolved inside the instance being built.
    EXPECT_EQ(secondProbe->self.Get(), second);
    EXPECT_EQ(secondProbe->pivot.Get(), &second->FindChild("Door/Hinge")->GetTransform());
    EXPECT_EQ(secondProbe->peer.Get(), second->FindChild("Door")->GetComponent<Probe>());
    EXPECT_NE(secondProbe->peer.Get(), doorProbe);
    EXPECT_EQ(secondProbe->note, probe->note); // resources are shared

    // Awake ran after every field and reference of the tree was set.
    EXPECT_EQ(probe->peerCountAtAwake, 3);
    EXPECT_TRUE(probe->pivotSetAtAwake);
    EXPECT_EQ(probe->enables, 1);
    // The enabled root probe was enabled exactly once, the disabled door probe not at all.
    EXPECT_EQ(doorProbe->enables, 0);
    EXPECT_TRUE(log.Errors().empty()) << ::testing::PrintToString(log.Errors());
}

TEST_F(TemplateTest, InactiveRootStaysAsleepUntilActivated) {
    // The path "." stands for the object that holds the component.
    auto parsed = Template::Parse(R"({"name": "Sleeper", "active": false,
        "components": [{"type": "Probe", "peer": "."}]})",
                                  "Sleeper.json");
    ASSERT_NE(parsed, nullptr);
    GameObject* object = parsed->Instantiate();
    auto* probe = object->GetComponent<Probe>();
    EXPECT_FALSE(object->ActiveSelf());
    // The component exists and can be fetched, but its Awake waits for the object to become
    // active. Activation then runs Awake and enables the probe once.
    EXPECT_FALSE(probe->HasAwoken());
    object->SetActive(true);
    EXPECT_TRUE(probe->HasAwoken());
    EXPECT_EQ(probe->enables, 1);
}

TEST_F(TemplateTest, InstantiatesUnderAParent) {
    GameObject& holder = GameObject::Create("Holder");
    holder.GetTransform().SetPosition({5, 0, 0});
    // The template's position is local to the parent: 1 on x under a holder at 5 gives a world x
    // of 6.
    auto parsed = Template::Parse(
        R"({"name": "Leaf", "components": [{"type": "Transform", "position": [1, 0, 0]}]})", "Leaf.json");
    ASSERT_NE(parsed, nullptr);
    GameObject* leaf = parsed->Instantiate(&holder.GetTransform());
    EXPECT_EQ(leaf->ParentObject(), &holder);
    ExpectNear(leaf->GetTransform().Position(), {6, 0, 0});
    EXPECT_TRUE(leaf->ActiveInHierarchy());
}

// One faulty template and the text its error must contain. The name also becomes the test's name,
// so it must be unique and use only letters, digits and underscores.
struct MalformedCase {
    const char* name;
    const char* json;
    const char* expected; // a fragment of the one error line
};

// Inherits the template fixture for its log and runtime, and takes its cases from the suite
// instantiated below.
class MalformedTemplateTest : public TemplateTest, public ::testing::WithParamInterface<MalformedCase> {};

TEST_P(MalformedTemplateTest, GivesOneClearErrorLine) {
    const MalformedCase& testCase = GetParam();
    auto parsed = Template::Parse(testCase.json, "Prefab/Broken.json");
    EXPECT_EQ(parsed, nullptr);
    const auto errors = log.Errors();
    // Exactly one error is allowed, so a fault must not set off follow-up messages. The line has
    // to name the source passed to Parse as well as the fault.
    ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
    EXPECT_THAT(errors[0], ::testing::HasSubstr("Prefab/Broken.json"));
    EXPECT_THAT(errors[0], ::testing::HasSubstr(testCase.expected));
}

// Locations are written as slash-separated paths with indexes from 0:
// /children/0/components/0/type is the type of the first component of the first child, and the
// object's name follows in brackets. The integer cases sit just outside the range of a 32-bit int,
// at 2147483648 and -2147483649, and far outside it. The largest, 18446744073709551615, fits only
// an unsigned 64-bit integer, so converting it to a signed type without a check would give a wrong
// value instead of an error.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedTemplateTest,
    ::testing::Values(
        MalformedCase{"BadJson", R"({"name": "A", "components": [)", "bad JSON"},
        MalformedCase{"UnknownComponent",
                      R"({"name": "A", "children": [{"name": "B", "components": [{"type": "Spinr"}]}]})",
                      "at /children/0/components/0/type (object \"B\"): unknown component \"Spinr\""},
        MalformedCase{"UnknownField", R"({"name": "A", "components": [{"type": "Gauge", "levl": 1}]})",
                      "at /components/0/levl (object \"A\"): unknown field \"levl\" of Gauge"},
        MalformedCase{"WrongFieldType",
                      R"({"name": "A", "components": [{"type": "Gauge", "level": "full"}]})",
                      "at /components/0/level (object \"A\"): field \"level\" of Gauge: expected a number, "
                      "got a text (\"full\")"},
        MalformedCase{"WrongVectorSize",
                      R"({"name": "A", "components": [{"type": "Transform", "position": [1, 2]}]})",
                      "field \"position\" of Transform: expected an array of 3 numbers, got an array of 2"},
        MalformedCase{"UnknownEnumerator",
                      R"({"name": "A", "components": [{"type": "Probe", "mode": "Twice"}]})",
                      "expected one of \"Loop\", \"Once\""},
        MalformedCase{
            "DanglingPath",
            R"({"name": "A", "children": [{"name": "B", "components": [{"type": "Gauge", "probe": "C"}]}]})",
            "at /children/0/components/0/probe (object \"B\"): field \"probe\" of Gauge: dangling reference: "
            "no object at path \"C\""},
        MalformedCase{"UnknownObjectKey", R"({"name": "A", "colour": 1})", "unknown key \"colour\""},
        MalformedCase{"BadLayer", R"({"name": "A", "layer": "Lava"})", "layer: expected a layer name"},
        MalformedCase{"ComponentWithoutType", R"({"name": "A", "components": [{"level": 1}]})",
                      "component without a \"type\""},
        MalformedCase{"IntegerFromAHugeWholeFloat",
                      R"({"name": "A", "components": [{"type": "Probe", "count": 1e30}]})",
                      "field \"count\" of Probe: integer 1e+30 out of range"},
        MalformedCase{"IntegerFromAWholeFloatJustPastInt",
                      R"({"name": "A", "components": [{"type": "Probe", "count": 2147483648.0}]})",
                      "field \"count\" of Probe: integer 2147483648.0 out of range"},
        MalformedCase{"IntegerFromAWholeFloatJustBelowInt",
                      R"({"name": "A", "components": [{"type": "Probe", "count": -2147483649.0}]})",
                      "field \"count\" of Probe: integer -2147483649.0 out of range"},
        MalformedCase{"IntegerPastTheLargestSigned",
                      R"({"name": "A", "components": [{"type": "Probe", "count": 18446744073709551615}]})",
                      "field \"count\" of Probe: integer 18446744073709551615 out of range"}),
    [](const auto& info) { return info.param.name; });

// The counterpart of the out-of-range cases above: a number written with a decimal point is
// accepted for an int field when it is whole and fits, including both limits.
TEST_F(TemplateTest, WholeFloatsAtTheEdgesOfAnIntegerFieldReadExactly) {
    // The lowest int is written as -2147483647 - 1 because 2147483648 is read before the minus
    // sign is applied, and it does not fit in an int.
    for (const auto& [json, expected] : std::vector<std::pair<std::string, int>>{
             {"2147483647.0", 2147483647}, {"-2147483648.0", -2147483647 - 1}, {"-3", -3}, {"12", 12}}) {
        SCOPED_TRACE(json);
        // The number is spliced in without quotes, so the parser sees a JSON number and not a
        // text.
        auto parsed = Template::Parse(
            R"({"name": "A", "components": [{"type": "Probe", "count": )" + json + "}]}", "A.json");
        ASSERT_NE(parsed, nullptr) << ::testing::PrintToString(log.Errors());
        GameObject* object = parsed->Instantiate();
        EXPECT_EQ(object->GetComponent<Probe>()->count, expected);
    }
}

TEST_F(TemplateTest, ChildrenNestedPastTheDepthLimitAreOneClearError) {
    // Wraps one Leaf in the given number of N objects. A depth of 2 gives N, N, Leaf, so the tree
    // always holds one object more than the depth, and the leaf lies exactly that many levels
    // below the root.
    const auto nested = [](int depth) {
        std::string json;
        for (int i = 0; i < depth; ++i) {
            json += R"({"name": "N", "children": [)";
        }
        json += R"({"name": "Leaf"})";
        for (int i = 0; i < depth; ++i) {
            json += "]}";
        }
        return json;
    };
    auto deepest = Template::Parse(nested(Template::MAX_DEPTH), "Deep.json");
    ASSERT_NE(deepest, nullptr) << ::testing::PrintToString(log.Errors());
    // The search starts at the outermost N, which is therefore not part of the path. The loop
    // begins at 1 for that reason: a depth of 2 would give "N/Leaf", and MAX_DEPTH gives one "N/"
    // fewer than the number of wrappers.
    EXPECT_NE(deepest->Instantiate()->GetTransform().Find([] {
        std::string path;
        for (int i = 1; i < Template::MAX_DEPTH; ++i) {
            path += "N/";
        }
        return path + "Leaf";
    }()),
              nullptr);

    // The first depth past the limit checks the boundary. At 20000 levels, recursion without a
    // limit could exhaust the stack, so the parser has to stop early and still report a single
    // error.
    for (const int depth : {Template::MAX_DEPTH + 1, 20000}) {
        SCOPED_TRACE(depth);
        // Each round expects exactly one error, so the previous round's must be gone.
        log.Clear();
        EXPECT_EQ(Template::Parse(nested(depth), "TooDeep.json"), nullptr);
        const auto errors = log.Errors();
        ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
        EXPECT_THAT(errors[0], ::testing::HasSubstr("TooDeep.json at "));
        EXPECT_THAT(errors[0], ::testing::HasSubstr("children: nested deeper than 64 objects"));
    }
}

// The path is valid, since "." is the object itself, so parsing succeeds. That the object has no
// Probe comes out only when the reference is linked. The instance is still returned, with the
// reference left null and the place in the source logged.
TEST_F(TemplateTest, ReferenceToAMissingComponentIsLoggedAtInstantiation) {
    auto parsed =
        Template::Parse(R"({"name": "A", "components": [{"type": "Gauge", "probe": "."}]})", "Gauge.json");
    ASSERT_NE(parsed, nullptr);
    GameObject* object = parsed->Instantiate();
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetComponent<Gauge>()->probe, nullptr);
    EXPECT_TRUE(log.Contains(
        LogLevel::Error,
        "Gauge.json at /components/0/probe: field \"probe\" of Gauge: object \".\" has no Probe"));
}

// Left comes first but refers to an object under Right, so linking must wait until all roots
// exist. Paths in such a file start with a root's name, as in Right/Eye.
TEST_F(TemplateTest, ScenesHoldSeveralRootsAndReferenceAcrossThem) {
    auto parsed = Template::Parse(R"({"roots": [
        {"name": "Left", "components": [{"type": "Gauge", "probe": "Right/Eye"}]},
        {"name": "Right", "children": [{"name": "Eye", "components": [{"type": "Probe"}]}]}]})",
                                  "Scene.json");
    ASSERT_NE(parsed, nullptr);
    auto roots = parsed->InstantiateAll();
    ASSERT_EQ(roots.size(), 2u);
    // The roots come back in file order: index 0 is Left and index 1 is Right.
    EXPECT_EQ(roots[0]->GetComponent<Gauge>()->probe.Get(),
              roots[1]->FindChild("Eye")->GetComponent<Probe>());
}

} // namespace
} // namespace engine::test
