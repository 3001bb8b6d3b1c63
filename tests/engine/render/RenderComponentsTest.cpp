// Render components built from template JSON.
#include <gtest/gtest.h>

#include <limits>

#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ProceduralMesh.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WaterSurface.h"
#include "tests/support/RuntimeFixture.h"

namespace engine {
namespace {

// Registers the render component types before each test, because Template::Parse has to know a
// type name and its fields to accept them. The captured log used in the tests comes from the base
// fixture.
class RenderComponentsTest : public test::RuntimeFixture {
protected:
    void SetUp() override { RegisterRenderComponents(); }
};

// One template with an object per component goes through parsing and instantiation, and the values
// are then read back from the live components. A field that was parsed but not applied would show
// up here, since the values are mostly unlike plain defaults.
TEST_F(RenderComponentsTest, TemplatesSetEveryRenderComponentsFields) {
    const auto tree = Template::Parse(R"({"name": "Room", "children": [
        {"name": "Eye", "components": [{"type": "Camera", "fieldOfView": 45, "clearFlags": "SolidColor",
            "backgroundColor": "#102030", "skyTop": [1, 0, 0], "depth": 2, "cullingMask": 255}]},
        {"name": "Lamp", "components": [{"type": "Light", "lightType": "Point", "color": "#FF8000", "range": 3,
            "intensity": 2}]},
        {"name": "Bottle", "components": [{"type": "MeshRenderer", "castShadows": false, "drawDistance": 40},
            {"type": "ProceduralMesh", "shape": "Lathe", "segments": 12, "profile": [[0.3, 0], [0.3, 1], [0.1, 1.4]]}]},
        {"name": "Sea", "components": [{"type": "WaterSurface", "amplitude": 0.3, "color": "#0000FF"}]},
        {"name": "Smoke", "components": [{"type": "ParticleSystem", "playOnAwake": false, "startSpeed": [1, 2],
            "startColor": "#FFFFFF80", "shape": "Sphere", "bursts": [[0, 30, 2, 0.5]], "simulationSpace": "World",
            "colorOverLifetime": ["#FFFFFF", "#FFFFFF00"], "sizeOverLifetime": [1, 2, 0], "blend": "Additive"}]},
        {"name": "Sign", "components": [{"type": "SpriteRenderer", "flipX": true, "sortingOrder": 3}]}
    ]})",
                                      "Prefab/Test.json");
    ASSERT_NE(tree, nullptr) << (log.Errors().empty() ? "" : log.Errors().front());
    // Parsing only builds the description; the objects and their components come into being here,
    // and the ProceduralMesh fills its neighbour's mesh at this point.
    GameObject* room = tree->Instantiate();
    ASSERT_NE(room, nullptr);

    Camera* camera = room->FindChild("Eye")->GetComponent<Camera>();
    EXPECT_EQ(camera->FieldOfView(), 45.0f);
    EXPECT_EQ(camera->ClearFlags(), CameraClear::SolidColor);
    EXPECT_EQ(camera->BackgroundColor(), Color::FromBytes(0x10, 0x20, 0x30));
    // Colours may be hex text or a list of numbers, and a list of three gets alpha 1.
    EXPECT_EQ(camera->SkyTop(), Color(1, 0, 0, 1));
    EXPECT_EQ(camera->Depth(), 2);
    EXPECT_EQ(camera->CullingMask(), 255u);

    Light* lamp = room->FindChild("Lamp")->GetComponent<Light>();
    EXPECT_EQ(lamp->Type(), LightType::Point);
    EXPECT_EQ(lamp->Range(), 3.0f);
    EXPECT_EQ(lamp->Intensity(), 2.0f);

    MeshRenderer* bottle = room->FindChild("Bottle")->GetComponent<MeshRenderer>();
    ASSERT_NE(bottle->GetMesh(), nullptr); // built by ProceduralMesh when it woke
    EXPECT_FALSE(bottle->CastShadows());
    EXPECT_EQ(bottle->DrawDistance(), 40.0f);
    // With 12 segments a ring has 13 vertices, as the first position is repeated to close it. The
    // three profile points give 3 * 13 = 39, and each cap has 14, so the total is 39 + 28 = 67.
    EXPECT_EQ(bottle->GetMesh()->Vertices().size(), 3u * 13u + 2u * 14u); // three rings and two caps

    WaterSurface* sea = room->FindChild("Sea")->GetComponent<WaterSurface>();
    EXPECT_EQ(sea->Amplitude(), 0.3f);
    EXPECT_EQ(sea->GetMaterial().color, Color(0, 0, 1, 1));

    ParticleSystem* smoke = room->FindChild("Smoke")->GetComponent<ParticleSystem>();
    const ParticleSettings& s = smoke->Settings();
    EXPECT_FALSE(s.playOnAwake);
    // A range is written as a two-number list, minimum first.
    EXPECT_EQ(s.startSpeed.min, 1.0f);
    EXPECT_EQ(s.startSpeed.max, 2.0f);
    EXPECT_EQ(s.shape, ParticleShape::Sphere);
    EXPECT_EQ(s.simulationSpace, ParticleSimulationSpace::World);
    ASSERT_EQ(s.bursts.size(), 1u);
    // The list [0, 30, 2, 0.5] is read in the order time, count, cycles, interval.
    EXPECT_EQ(s.bursts[0].count, 30);
    EXPECT_EQ(s.bursts[0].cycles, 2);
    ASSERT_EQ(s.sizeOverLifetime.size(), 3u);
    // Plain values are spread evenly over the lifetime: three of them get the times 0, 0.5 and 1,
    // so the middle value 2 sits at 0.5.
    EXPECT_EQ(s.sizeOverLifetime[1], std::make_pair(0.5f, 2.0f));
    // The blend mode is written beside the particle settings in the JSON but ends up in the
    // emitter's material.
    EXPECT_EQ(smoke->GetMaterial().blend, BlendMode::Additive);

    SpriteRenderer* sign = room->FindChild("Sign")->GetComponent<SpriteRenderer>();
    EXPECT_TRUE(sign->FlipX());
    EXPECT_EQ(sign->SortingOrder(), 3);
}

TEST_F(RenderComponentsTest, BurstCountsAndCyclesOutsideAnIntBecomeTheNearestOne) {
    const auto tree = Template::Parse(R"({"name": "Smoke", "components": [{"type": "ParticleSystem",
        "playOnAwake": false, "bursts": [[0, 1e30, 3e9, 0.1], [0, -5, -1e30, 0.1], [0, 12.7, 2, 0.1]]}]})",
                                      "Prefab/Smoke.json");
    ASSERT_NE(tree, nullptr) << ::testing::PrintToString(log.Errors());
    // The reference points into the component's own settings, which live as long as the
    // instantiated object, not just for this expression.
    const auto& bursts = tree->Instantiate()->GetComponent<ParticleSystem>()->Settings().bursts;
    ASSERT_EQ(bursts.size(), 3u);
    // Both 1e30 and 3e9 exceed the largest int, 2147483647 where int has 32 bits. Converting such
    // a floating-point value directly is undefined behaviour in C++, so the limit has to be
    // applied before the cast.
    const int most = std::numeric_limits<int>::max();
    EXPECT_EQ(bursts[0].count, most);
    EXPECT_EQ(bursts[0].cycles, most);
    EXPECT_EQ(bursts[1].count, 0) << "a negative count emits nothing";
    // Cycles have the same lower bound of 0, so -1e30 does not become the most negative int.
    EXPECT_EQ(bursts[1].cycles, 0);
    EXPECT_EQ(bursts[2].count, 12) << "a fraction is cut off as before";
    EXPECT_EQ(bursts[2].cycles, 2);
}

TEST_F(RenderComponentsTest, BadRenderFieldsAreTemplateErrors) {
    struct Case {
        const char* component;
        const char* logged;
    };
    // These cover a name outside the allowed set, for which the message lists the choices, an
    // unknown shape, a single number where a range is needed, and a field the component does not
    // have.
    const Case cases[] = {
        {R"({"type": "Light", "lightType": "Spot"})", "one of \"Directional\", \"Point\""},
        {R"({"type": "ProceduralMesh", "shape": "Torus"})", "\"shape\""},
        {R"({"type": "ParticleSystem", "startSpeed": 3})", "\"startSpeed\""},
        {R"({"type": "Camera", "fov": 60})", "\"fov\""},
    };
    for (const Case& c : cases) {
        const std::string json = std::string(R"({"name": "A", "components": [)") + c.component + "]}";
        EXPECT_EQ(Template::Parse(json, "Prefab/Bad.json"), nullptr) << c.component;
        // The fixture's log is not emptied between cases, so each expected text must differ from
        // the others, or an earlier case's message could satisfy a later one.
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.logged)) << c.component;
    }
}

} // namespace
} // namespace engine
