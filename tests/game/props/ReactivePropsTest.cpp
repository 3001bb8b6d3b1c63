// Props that answer the bottle's touch: the lamp's one-second switch-off, the wood stacks' shared flag, the
// mailbox and bird house guards, the loudspeaker's seeded tune, the TV sound rule, the candy machine's own
// timers, and the sea writing its shared mesh.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "game/props/BirdHouse.h"
#include "game/props/CandyMachine.h"
#include "game/props/ColliderAnimator.h"
#include "game/props/ColliderSound.h"
#include "game/props/MailBox.h"
#include "game/props/RoomLamp.h"
#include "game/props/RoomLoudspeaker.h"
#include "game/props/Sea.h"
#include "game/props/WoodStack.h"
#include "tests/game/props/PropsFixture.h"
#include "tests/support/ShowingDevice.h"

namespace upright::test {
namespace {

// Builds props from JSON or a shipped template and hands them made-up contacts, from Player with
// the bottle's tag or from Stranger without it, so no real collision is needed. Seconds then lets
// timers and movements run, and the tests read back state, transforms, meshes and clip counts.
// Played may itself run frames while it waits for pending loads, which matters wherever a test
// counts time. The wood stacks share one static flag, so their test has to end its last touch
// before it returns.
class ReactivePropsTest : public PropsFixture {};

// Counted from the first leave, the bottle is back at about 0.5 s, the lamp is still on at 0.9 s
// and off by 1.1 s. The second touch neither cancels nor restarts the running switch-off.
TEST_F(ReactivePropsTest, TheLampGoesOffOneSecondAfterTheBottleLeavesEvenIfTouchedAgainMeanwhile) {
    auto& lamp = Build<RoomLamp>(R"({"name": "Lamp", "components": [{"type": "BoxCollider"},
        {"type": "RoomLamp", "lampLight": "Bulb", "lampMesh": "Shade",
         "lampOffMat": "Material/Room/White", "lampOnMat": "Material/Room/Bulb"}],
        "children": [{"name": "Bulb", "components": [{"type": "Light", "lightType": "Point"}]},
                     {"name": "Shade", "components": [{"type": "ProceduralMesh"}, {"type": "MeshRenderer"}]}]})");
    const auto* shade = lamp.GetGameObject().FindChild("Shade")->GetComponent<engine::MeshRenderer>();
    // Looks the material up anew at each call. A missing one reads as an empty path, so the checks
    // fail instead of dereferencing null.
    const auto material = [&] { return shade->SharedMaterial() ? shade->SharedMaterial()->Path() : ""; };
    EXPECT_FALSE(lamp.IsOn()) << "a lamp starts off";
    EXPECT_NE(material().find("White"), std::string::npos);
    engine::GameObject& bottle = Player();

    lamp.OnCollisionEnter(Contact(Stranger()));
    EXPECT_FALSE(lamp.IsOn()) << "only the bottle switches it";
    lamp.OnCollisionEnter(Contact(bottle));
    EXPECT_TRUE(lamp.IsOn());
    EXPECT_NE(material().find("Bulb"), std::string::npos);
    EXPECT_EQ(Played("light_on"), 1);

    lamp.OnCollisionExit(Contact(bottle));
    Seconds(0.5);
    lamp.OnCollisionEnter(Contact(bottle)); // back within the second: the light is still on
    EXPECT_EQ(Played("light_on"), 1) << "an on lamp does not switch again";
    Seconds(0.4);
    EXPECT_TRUE(lamp.IsOn());
    Seconds(0.2);
    EXPECT_FALSE(lamp.IsOn()) << "the first leave's switch-off runs on time";
    EXPECT_NE(material().find("White"), std::string::npos);
    // Two more seconds would bring out a late timer left behind by the second touch.
    Seconds(2);
    EXPECT_FALSE(lamp.IsOn()) << "and nothing turns it on again before the next touch";
    lamp.OnCollisionEnter(Contact(bottle));
    EXPECT_TRUE(lamp.IsOn());
    // The lamp was switched on again just before, so the deactivation has something to turn off,
    // and it must do so without a frame passing.
    lamp.GetGameObject().SetActive(false);
    EXPECT_FALSE(lamp.IsOn()) << "an inactive lamp is off";
}

// Follows the shared flag through its changes: a touch raises it, a raised flag blocks other
// stacks, and it falls when a body leaves a stack or when a touched stack goes inactive.
TEST_F(ReactivePropsTest, WoodStacksShareOneFlagSoOnlyOneCollapsesUntilAnyIsLeft) {
    // The return type is spelled out because a deduced one would drop the reference and try to
    // copy the object.
    const auto pile = [&](const std::string& name) -> engine::GameObject& {
        return Build(R"({"name": ")" + name + R"(", "children": [
            {"name": "Stack", "components": [{"type": "BoxCollider"}, {"type": "WoodStack"}]},
            {"name": "Log1", "components": [{"type": "BoxCollider"}, {"type": "Rigidbody", "isKinematic": true}]},
            {"name": "Log2", "components": [{"type": "BoxCollider"}, {"type": "Rigidbody", "isKinematic": true}]}]})");
    };
    engine::GameObject& first = pile("PileA");
    engine::GameObject& second = pile("PileB");
    // Both logs must be loose; a stack that has not collapsed keeps its logs kinematic.
    const auto collapsed = [](engine::GameObject& p) {
        return !p.FindChild("Log1")->GetComponent<engine::Rigidbody>()->IsKinematic() &&
               !p.FindChild("Log2")->GetComponent<engine::Rigidbody>()->IsKinematic();
    };
    auto& stackA = *first.GetComponentInChildren<WoodStack>();
    auto& stackB = *second.GetComponentInChildren<WoodStack>();
    engine::GameObject& bottle = Player();

    stackA.OnCollisionEnter(Contact(bottle));
    EXPECT_TRUE(collapsed(first));
    EXPECT_EQ(Played("wood_falling"), 1);
    stackB.OnCollisionEnter(Contact(bottle));
    EXPECT_FALSE(collapsed(second)) << "a second stack touched while the first is touched stays";
    // The leaving body is not the bottle and the stack is not the one touched next, yet this is
    // enough to let stackB collapse.
    stackA.OnCollisionExit(Contact(Stranger()));
    EXPECT_FALSE(WoodStack::Triggered()) << "any body leaving any stack re-arms them all";
    stackB.OnCollisionEnter(Contact(bottle));
    EXPECT_TRUE(collapsed(second));
    EXPECT_EQ(Played("wood_falling"), 2);

    // A stack taken away while touched hears no exit; the next stack must still collapse.
    engine::GameObject& third = pile("PileC");
    engine::GameObject& fourth = pile("PileD");
    // Nothing is asserted of this pile's own logs, as the flag is still up from stackB's touch.
    // What counts is that its going inactive lowers the flag for the fourth pile.
    third.GetComponentInChildren<WoodStack>()->OnCollisionEnter(Contact(bottle));
    third.SetActive(false);
    fourth.GetComponentInChildren<WoodStack>()->OnCollisionEnter(Contact(bottle));
    EXPECT_TRUE(collapsed(fourth)) << "a stack gone away re-arms the others";
    // Lowers the flag again, so the fifth pile's touch starts from a clean state.
    fourth.GetComponentInChildren<WoodStack>()->OnCollisionExit(Contact(bottle));

    // An untouched stack going inactive (its room falling asleep far behind) ends no touch.
    engine::GameObject& fifth = pile("PileE");
    engine::GameObject& sixth = pile("PileF");
    fifth.GetComponentInChildren<WoodStack>()->OnCollisionEnter(Contact(bottle));
    // The fifth pile holds the flag while the sixth, never touched, goes away. Clearing the flag
    // on every deactivation would fail here.
    sixth.SetActive(false);
    EXPECT_TRUE(WoodStack::Triggered()) << "an untouched stack going away re-arms nothing";
    // The flag outlives the piles; left up, it would block stacks in later tests of the same
    // process.
    fifth.GetComponentInChildren<WoodStack>()->OnCollisionExit(Contact(bottle));
}

// The loop goes through touch, swing and deactivation twice, because only a second pass shows that
// going inactive arms the mailbox again.
TEST_F(ReactivePropsTest, TheMailboxOpensOncePerActivationAndItsLooseMailFalls) {
    auto& mailbox = Build<MailBox>(R"({"name": "MailBox", "components": [{"type": "BoxCollider"},
        {"type": "MailBox", "rotation": 100, "time": 0.5}], "children": [
        {"name": "Door"},
        {"name": "Letter", "components": [{"type": "Transform", "position": [0, 2, 0]}, {"type": "BoxCollider"},
                                          {"type": "Rigidbody", "isKinematic": true}]}]})");
    auto* letter = mailbox.GetGameObject().FindChild("Letter")->GetComponent<engine::Rigidbody>();
    const engine::Transform& door = mailbox.GetGameObject().FindChild("Door")->GetTransform();
    engine::GameObject& bottle = Player();
    for (int activation = 0; activation < 2; ++activation) {
        SCOPED_TRACE(activation);
        mailbox.OnCollisionEnter(Contact(Stranger()));
        EXPECT_FALSE(mailbox.InRotate());
        mailbox.OnCollisionEnter(Contact(bottle));
        mailbox.OnCollisionEnter(Contact(bottle));
        // The play count runs on across passes, so 1 is expected after the first and 2 after the
        // second, although each pass touches the mailbox twice.
        EXPECT_EQ(Played("mailbox"), activation + 1) << "one clang per activation";
        EXPECT_FALSE(letter->IsKinematic()) << "the mail falls";
        // The swing is authored to take 0.5 s; the extra 0.1 s lets it finish.
        Seconds(0.6);
        // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1
        // for a match, hence the absolute value.
        EXPECT_NEAR(
            std::abs(glm::dot(door.Rotation(), engine::EulerToQuaternion(engine::Vector3(100, 0, 0)))), 1,
            1e-4f)
            << "the door swung open";
        mailbox.GetGameObject().SetActive(false);
        EXPECT_TRUE(letter->IsKinematic());
        EXPECT_FALSE(mailbox.InRotate());
        mailbox.GetGameObject().SetActive(true);
        // Turns the door back to identity, w first, so that the next pass has to swing it open
        // again. The reference is const, and going through the game object gives a transform that
        // can be written.
        door.GetGameObject().GetTransform().SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
    }
}

// Unlike a wood stack, the bird house ignores a stranger's leaving: the bird stays out until the
// bottle itself goes.
TEST_F(ReactivePropsTest, TheBirdPopsOutWhileTouchedAndGoesBackInWhenLeft) {
    auto& house = Build<BirdHouse>(R"({"name": "BirdHouse", "components": [{"type": "BoxCollider"},
        {"type": "BirdHouse"}], "children": [{"name": "Bird", "components": [
        {"type": "Transform", "position": [0, 0.5, -0.21]}]}]})");
    const engine::Transform& bird = *house.GetTransform().GetChild(0);
    engine::GameObject& bottle = Player();
    house.OnCollisionEnter(Contact(bottle));
    house.OnCollisionEnter(Contact(bottle));
    EXPECT_EQ(Played("birdhouse_bird"), 1) << "one chirp while the bird is out";
    Seconds(0.3);
    EXPECT_FLOAT_EQ(bird.LocalPosition().z, BirdHouse::OUT_Z);
    house.OnCollisionExit(Contact(Stranger()));
    EXPECT_TRUE(house.IsTriggered()) << "only the bottle leaving counts";
    house.OnCollisionExit(Contact(bottle));
    EXPECT_FALSE(house.IsTriggered());
    Seconds(1.1);
    EXPECT_FLOAT_EQ(bird.LocalPosition().z, BirdHouse::IN_Z);
    // Only the count is checked here: a guard not cleared by the leave would keep it at 1.
    house.OnCollisionEnter(Contact(bottle));
    EXPECT_EQ(Played("birdhouse_bird"), 2) << "re-armed on leave";
}

// First shows that the choice depends on the seed alone, then that leaving stops the tune picked
// last and lets the earlier ones play on.
TEST_F(ReactivePropsTest, ALoudspeakerPicksItsTuneBySeedAndLeavingStopsTheLastOne) {
    auto& speaker = Build<RoomLoudspeaker>(R"({"name": "Speaker", "components": [{"type": "BoxCollider"},
        {"type": "RoomLoudspeaker"}]})");
    engine::GameObject& bottle = Player();
    EXPECT_TRUE(speaker.Audio().empty());
    std::set<std::string> tunes;
    // The seeds are fixed, so the outcome is the same in every run; ten of them are enough to
    // bring up all three tunes.
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
        engine::Random::Seed(seed);
        speaker.OnCollisionEnter(Contact(bottle));
        const std::string tune = speaker.Audio();
        // Puts the generator back to the same start, so the second touch makes the same draw as
        // the first.
        engine::Random::Seed(seed);
        speaker.OnCollisionEnter(Contact(bottle));
        EXPECT_EQ(speaker.Audio(), tune) << "a replay picks the same tune";
        tunes.insert(tune);
    }
    EXPECT_EQ(tunes, (std::set<std::string>{"SoundEffect/loudspeakers-1", "SoundEffect/loudspeakers-2",
                                            "SoundEffect/loudspeakers-3"}));
    // Called for its waiting only: it runs frames until the pending clip loads are handed out, and
    // the count is dropped.
    Played("");
    const std::string last = "Audio/" + speaker.Audio();
    // With true it counts the players on the last tune, with false those on another clip. For a
    // player on another clip IsPlayingClip gives false, which equals lastTune when that is false,
    // so it adds 1.
    const auto playing = [&](bool lastTune) {
        int count = 0;
        for (const auto* player : AudioManager::Instance()->Audio2DInUsed()) {
            count += player->isPlaying() && player->IsPlayingClip(last) == lastTune;
        }
        return count;
    };
    // Both groups must be playing before the leave, or the zero and the remainder checked
    // afterwards would prove nothing.
    ASSERT_GT(playing(true), 0);
    ASSERT_GT(playing(false), 0);
    speaker.OnCollisionExit(Contact(bottle));
    EXPECT_EQ(playing(true), 0) << "leaving stops the last tune picked";
    EXPECT_GT(playing(false), 0) << "and only that one";
}

TEST_F(ReactivePropsTest, AnySoundPathWithTvPlaysTheTvStream) {
    struct Case {
        std::string authored, played;
    };
    // The first three paths hold "tv" at the end, in the middle and twice, and all become the
    // stream. In the last one a space parts the letters, so it stays as authored.
    for (const Case& c : {Case{"SoundEffect/tv", "Stream/tv"}, Case{"Audio/old_tv_hum", "Stream/tv"},
                          Case{"tvtv", "Stream/tv"}, Case{"SoundEffect/radio", "SoundEffect/radio"},
                          Case{"SoundEffect/T v", "SoundEffect/T v"}}) {
        SCOPED_TRACE(c.authored);
        auto& sound = Build<ColliderSound>(R"({"name": "Set", "components": [{"type": "ColliderSound",
            "soundOnCollide": ")" + c.authored +
                                           R"("}]})");
        EXPECT_EQ(sound.SoundOnCollide(), c.played);
        engine::DestroyImmediate(&sound.GetGameObject());
    }
}

// Touches come at 0 and 0.6 s with a delay of 1 s, so the stops are due at 1.0 and 1.6 s. The
// checks at 1.1 and 1.7 s each fall just after one of them.
TEST_F(ReactivePropsTest, EveryTouchOfTheCandyMachineByAnythingSchedulesItsOwnStop) {
    auto& machine = Build<CandyMachine>(R"({"name": "Candy", "components": [{"type": "BoxCollider"},
        {"type": "CandyMachine", "timeToTurnOn": 1, "emitter": "Sweets"}], "children": [
        {"name": "Sweets", "components": [{"type": "ParticleSystem", "playOnAwake": false}]}]})");
    const auto* sweets = machine.GetGameObject().FindChild("Sweets")->GetComponent<engine::ParticleSystem>();
    machine.OnCollisionEnter(Contact(Stranger()));
    EXPECT_TRUE(sweets->IsPlaying()) << "any body starts it";
    Seconds(0.6);
    machine.OnCollisionEnter(Contact(Player()));
    Seconds(0.5);
    // The second touch is only 0.5 s old here, so a machine that restarted its timer on each touch
    // would still be running.
    EXPECT_FALSE(sweets->IsPlaying()) << "the first touch's stop comes after its own second";
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "stop"), 1);
    Seconds(0.6);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "stop"), 2) << "the second touch has its own stop";
    engine::DestroyImmediate(&machine.GetGameObject());
    EXPECT_TRUE(log.Errors().empty());
}

// Uses the shipped cabinet because the animator's states and the clip that moves the drawer come
// with the template.
TEST_F(ReactivePropsTest, TheDrawerSlidesOutOnTouchAndBackWhenLeftThroughItsAnimator) {
    const auto prefab =
        ResourcesManager::Instance()->LoadAssetSync<engine::Template>("Prefab/Prop/DrawerCabinet");
    ASSERT_NE(prefab, nullptr);
    engine::GameObject* cabinet = prefab->Instantiate();
    const auto* animator = cabinet->GetComponent<engine::Animator>();
    auto* reactor = cabinet->GetComponent<ColliderAnimator>();
    const engine::Transform& drawer = cabinet->FindChild("Drawer")->GetTransform();
    Frames(2);
    EXPECT_EQ(animator->CurrentState(), "Closed");
    reactor->OnCollisionEnter(Contact(Stranger()));
    Frames(2);
    EXPECT_EQ(animator->CurrentState(), "Closed") << "only the bottle opens it";
    engine::GameObject& bottle = Player();
    reactor->OnCollisionEnter(Contact(bottle));
    Seconds(0.4);
    EXPECT_EQ(animator->CurrentState(), "Open");
    EXPECT_NEAR(drawer.LocalPosition().z, -0.38f, 0.01f) << "the clip's keys move the drawer out";
    reactor->OnCollisionExit(Contact(bottle));
    // Leaves time for the way back: the drawer has to return from z -0.38 to -0.05.
    Seconds(0.7);
    EXPECT_EQ(animator->CurrentState(), "Closed");
    EXPECT_NEAR(drawer.LocalPosition().z, -0.05f, 0.01f);
    EXPECT_TRUE(log.Errors().empty());
}

// Works the wave out again for each vertex and compares. With t 0.7 and speed 2, a vertex at x 2,
// z 0 moves by 0.5 * sin(3.4), about -0.128, under "Cycle" at 0.5, and by 0.25 * (sin(3.4) +
// sin(1.4)), about 0.182, under "Amplitude" at 0.25.
TEST_F(ReactivePropsTest, TheSeaWavesItsSharedMeshByTheFormulaAndAtZeroAmplitudeKeepsItsRest) {
    struct Case {
        std::string superposition;
        float amplitude;
    };
    const float t = 0.7f;
    for (const Case& c : {Case{"Cycle", 0.5f}, Case{"Amplitude", 0.25f}, Case{"Cycle", 0}}) {
        SCOPED_TRACE(c.superposition + " " + std::to_string(c.amplitude));
        auto& sea =
            Build<Sea>(R"({"name": "Sea", "components": [
            {"type": "ProceduralMesh", "shape": "Plane", "size": [4, 1, 4], "segments": 4, "rings": 4},
            {"type": "MeshRenderer"}, {"type": "Sea", "speed": 2, "amplitude": )" +
                       std::to_string(c.amplitude) + R"(, "superposition": ")" + c.superposition + R"("}]})");
        const auto mesh = sea.GetComponent<engine::MeshRenderer>()->GetMesh();
        // Copied before the wave, because the sea writes its heights into this same mesh.
        std::vector<engine::Vector3> rest;
        for (const auto& vertex : mesh->Vertices()) {
            rest.push_back(vertex.position);
        }
        const auto atRest = mesh->Version();
        // No render system exists in this test, so ordinary frames must leave the mesh version
        // alone.
        Frames(3);
        EXPECT_EQ(mesh->Version(), atRest) << "where nothing is shown the sea rests";
        ASSERT_EQ(sea.WavedMesh(), mesh) << "the sea writes the renderer's own (shared) mesh";
        const auto version = mesh->Version();
        // Called directly with a chosen time, so the result does not depend on the game clock or
        // on anything being shown.
        sea.Wave(t);
        // This holds at zero amplitude too: the version goes up even though the heights come out
        // as they were.
        EXPECT_GT(mesh->Version(), version) << "devices are told the mesh changed";
        for (std::size_t i = 0; i < rest.size(); ++i) {
            const engine::Vector3& r = rest[i];
            const float wave = c.superposition == "Cycle" ? c.amplitude * std::sin(t * 2 + r.x + r.z)
                                                          : c.amplitude * std::sin(t * 2 + r.x) +
                                                                c.amplitude * std::sin(t * 2 + r.z);
            const engine::Vector3& p = mesh->Vertices()[i].position;
            // Only the height may change; x and z feed the formula and have to stay at rest.
            EXPECT_FLOAT_EQ(p.x, r.x);
            EXPECT_FLOAT_EQ(p.z, r.z);
            EXPECT_NEAR(p.y, r.y + wave, 1e-5f);
        }
        engine::DestroyImmediate(&sea.GetGameObject());
    }
}

using engine::test::ShowingDevice;

TEST_F(ReactivePropsTest, TheSeaWavesOnlyInARunThatShowsItsFrames) {
    struct Case {
        const char* run;
        bool shows;
    };
    for (const Case c : {Case{"a window", true}, Case{"a level session without a render system", false}}) {
        SCOPED_TRACE(c.run);
        // Declared inside the loop, so the render system of the first case is gone before the
        // second one runs without any.
        std::unique_ptr<engine::RenderSystem> render;
        if (c.shows) {
            render = std::make_unique<engine::RenderSystem>(runner.GetRuntime(),
                                                            std::make_unique<ShowingDevice>());
        }
        auto& sea = Build<Sea>(R"({"name": "Sea", "components": [
            {"type": "ProceduralMesh", "shape": "Plane", "size": [4, 1, 4], "segments": 4, "rings": 4},
            {"type": "MeshRenderer"}, {"type": "Sea", "speed": 2, "amplitude": 0.5}]})");
        // One frame goes by before the version is read, so changes made while the sea starts up
        // are not taken for waves.
        Frames(1);
        const auto mesh = sea.GetComponent<engine::MeshRenderer>()->GetMesh();
        const auto version = mesh->Version();
        Frames(5);
        // Compares two bools, so the check works both ways: the version has to rise when frames
        // are shown and must not when they are not.
        EXPECT_EQ(mesh->Version() > version, c.shows) << "the waves are scenery: they move only when shown";
        engine::DestroyImmediate(&sea.GetGameObject());
    }
}

} // namespace
} // namespace upright::test
