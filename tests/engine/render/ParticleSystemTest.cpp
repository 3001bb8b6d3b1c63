/*
 * Drives particle emitters either through whole frames or by calling Emit and Simulate directly,
 * then checks the number of live particles, their state or the billboard mesh built from them. The
 * fixture supplies the runtime and the frame stepping, and its helper makes a silent emitter, so
 * the particles come from what a test switches on. Settings are changed through a live reference,
 * before the frame that should use them. Whether particles move depends on a render system with a
 * showing device, so the tests that measure flight create one before they emit.
 */
#include <gtest/gtest.h>

#include <limits>
#include <tuple>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "tests/support/RuntimeFixture.h"
#include "tests/support/ShowingDevice.h"

namespace engine {
namespace {

class ParticleSystemTest : public test::RuntimeFixture {
protected:
    // Turns off rate and speed and fixes the lifetime at one second, so counts can be worked out
    // by hand. The object belongs to the runtime; the returned reference is valid until that
    // object is destroyed.
    ParticleSystem& Emitter(const char* name = "Emitter", Transform* parent = nullptr) {
        GameObject& object = GameObject::Create(name, parent);
        ParticleSystem& system = object.AddComponent<ParticleSystem>();
        ParticleSettings& s = system.Settings();
        s.rateOverTime = 0;
        s.startLifetime = {1.0f, 1.0f};
        s.startSpeed = {0, 0};
        return system;
    }
};

TEST_F(ParticleSystemTest, RateAndBurstsEmitOnScheduleAndParticlesDieAtTheirLifetime) {
    ParticleSystem& system = Emitter();
    ParticleSettings& s = system.Settings();
    s.rateOverTime = 30;
    s.duration = 10;
    // A burst is time, count, cycles, interval: the second one fires 7 particles at 0.45 s and 7
    // more at 0.45 + 0.27 = 0.72 s.
    s.bursts = {{0.0f, 5, 1, 0.1f}, {0.45f, 7, 2, 0.27f}};
    Frames(1, 0.1); // Start plays (playOnAwake); 0.1 s of 30/s = 3, plus the burst at 0
    EXPECT_TRUE(system.IsPlaying());
    // The margin of one allows for rounding when 0.1 s steps are summed, which can move a particle
    // into the neighbouring frame.
    EXPECT_NEAR(system.ParticleCount(), 5 + 3, 1);
    Frames(5, 0.1); // to 0.6 s: 15 more from the rate, one 7-burst at 0.45
    EXPECT_NEAR(system.ParticleCount(), 5 + 18 + 7, 1);
    Frames(2, 0.1); // to 0.8 s: the second 7-burst at 0.72
    const int total = system.ParticleCount();
    EXPECT_NEAR(total, 5 + 24 + 14, 1);
    system.Stop();
    Frames(5, 0.1); // at 1.3 s the first frames' particles are gone and none are added
    // Of about 43 particles, those born in the first 0.3 s (5 + 9) have passed their one second,
    // leaving about 29. The limit of about 35 would be missed if only the first frame's 8 had died
    // or if the rate were still adding.
    EXPECT_LT(system.ParticleCount(), total - 5 - 3);
    EXPECT_TRUE(system.IsAlive());
    // This reaches 2.3 s, past the 1.8 s at which the last particles expire. A stopped system
    // counts as alive until it is empty.
    Frames(10, 0.1);
    EXPECT_EQ(system.ParticleCount(), 0);
    EXPECT_FALSE(system.IsAlive());
}

TEST_F(ParticleSystemTest, LoopingRepeatsBurstsAndNonLoopingStops) {
    ParticleSystem& looping = Emitter("Loop");
    looping.Settings().duration = 1.0f;
    // Particles must be gone before the next burst, since the loop below recognises a burst by a
    // rise in the count.
    looping.Settings().startLifetime = {0.1f, 0.1f};
    looping.Settings().bursts = {{0.0f, 4, 1, 0.1f}};
    ParticleSystem& once = Emitter("Once");
    once.Settings().duration = 1.0f;
    once.Settings().looping = false;
    int loopBursts = 0;
    for (int i = 0; i < 35; ++i) {
        const int before = looping.ParticleCount();
        Frames(1, 0.1);
        loopBursts += looping.ParticleCount() > before ? 1 : 0;
    }
    EXPECT_EQ(loopBursts, 4); // at 0, 1, 2 and 3 seconds
    EXPECT_FALSE(once.IsPlaying());
}

TEST_F(ParticleSystemTest, PlayStopAndClearReachChildrenAndStopWinsOverPlayOnAwake) {
    ParticleSystem& parent = Emitter("Parent");
    ParticleSystem& child = Emitter("Child", &parent.GetTransform());
    // Stopping before the first frame matters: Start runs in that frame and would otherwise play
    // both emitters, as playOnAwake is on by default. The child is never stopped directly, so its
    // state shows that the call reached it.
    parent.Stop();
    Frames(1);
    EXPECT_FALSE(parent.IsPlaying());
    EXPECT_FALSE(child.IsPlaying());
    parent.Play();
    EXPECT_TRUE(child.IsPlaying());
    child.Emit(3);
    parent.Emit(2);
    parent.Clear();
    EXPECT_EQ(child.ParticleCount(), 0);
    child.Emit(3);
    // The first argument says whether children are included, the second whether existing particles
    // are removed as well. Here the child must keep playing.
    parent.Stop(false);
    EXPECT_TRUE(child.IsPlaying());
    parent.Stop(true, true);
    EXPECT_EQ(child.ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, LocalParticlesFollowTheEmitterAndWorldParticlesStay) {
    GameObject& holder = GameObject::Create("Holder");
    ParticleSystem& local = Emitter("Local", &holder.GetTransform());
    ParticleSystem& world = Emitter("World", &holder.GetTransform());
    world.Settings().simulationSpace = ParticleSimulationSpace::World;
    for (ParticleSystem* system : {&local, &world}) {
        system->Settings().shape = ParticleShape::Box;
        // A box without size puts the particle exactly at the emitter's origin, so the positions
        // below need no allowance for random spread.
        system->Settings().boxSize = {0, 0, 0};
        system->Emit(1);
    }
    // The holder moves after emission and no frame runs, so the difference between the two meshes
    // comes from the simulation space alone.
    holder.GetTransform().SetPosition({5, 0, 0});
    const Vector3 right(1, 0, 0), up(0, 1, 0);
    // The average of a billboard's corners is the particle's centre. It needs at least one live
    // particle, or the division is by zero.
    const auto center = [&](ParticleSystem& s) {
        const Mesh& mesh = s.BuildBillboards(right, up);
        Vector3 sum(0);
        for (const MeshVertex& v : mesh.Vertices()) {
            sum += v.position;
        }
        return sum / static_cast<float>(mesh.Vertices().size());
    };
    EXPECT_NEAR(center(local).x, 5.0f, 1e-4f);
    EXPECT_NEAR(center(world).x, 0.0f, 1e-4f);
}

using test::ShowingDevice;

TEST_F(ParticleSystemTest, GravityColourAndSizeOverLifetime) {
    // Without a showing device the particle would age but not fall, and the velocity and position
    // checks would fail.
    RenderSystem render(runtime, std::make_unique<ShowingDevice>());
    ParticleSystem& system = Emitter();
    ParticleSettings& s = system.Settings();
    s.playOnAwake = false;
    s.gravityModifier = 1.0f;
    s.shape = ParticleShape::Box;
    s.boxSize = {0, 0, 0};
    s.startSize = {1, 1};
    s.colorOverLifetime = {{0.0f, Color(1, 1, 1, 1)}, {1.0f, Color(1, 0, 0, 0)}};
    s.sizeOverLifetime = {{0.0f, 1.0f}, {1.0f, 0.0f}};
    system.Emit(1);
    // Half of the one-second lifetime, so both curves are read at 0.5: green and alpha fall from 1
    // to 0.5, and the size from 1 to 0.5.
    system.Simulate(0.5f);
    ASSERT_EQ(system.ParticleCount(), 1);
    EXPECT_NEAR(system.Particles()[0].velocity.y, -9.81f * 0.5f, 1e-4f);
    EXPECT_LT(system.Particles()[0].position.y, 0.0f);
    const Mesh& mesh = system.BuildBillboards({1, 0, 0}, {0, 1, 0});
    EXPECT_NEAR(mesh.Vertices()[0].color.g, 0.5f, 1e-4f);
    EXPECT_NEAR(mesh.Vertices()[0].color.a, 0.5f, 1e-4f);
    // Vertices 0 and 2 lie on opposite sides of the quad, so their distance along the right axis
    // is the full width: start size 1 times 0.5.
    EXPECT_NEAR(mesh.Vertices()[2].position.x - mesh.Vertices()[0].position.x, 0.5f, 1e-4f);
}

TEST_F(ParticleSystemTest, UnshownParticlesAgeDieAndDrawAsShownOnesButStayPut) {
    // Headless runs (the verifier) must draw the same random numbers as a window, so only the flight is
    // left out: the same particles live and die on the same frames.
    const auto play = [&](bool shows) {
        std::unique_ptr<RenderSystem> render;
        if (shows) {
            render = std::make_unique<RenderSystem>(runtime, std::make_unique<ShowingDevice>());
        }
        // Both runs start from the same seed, so any difference comes from the device and not from
        // chance.
        Random::Seed(7);
        ParticleSystem& system = Emitter(shows ? "Shown" : "Unshown");
        system.Settings().rateOverTime = 40;
        system.Settings().startLifetime = {0.2f, 0.6f};
        system.Settings().startSpeed = {1, 3};
        system.Settings().gravityModifier = 1.0f;
        std::vector<int> counts;
        // 30 frames of 0.05 s make 1.5 s, well past the longest lifetime of 0.6 s, so the counts
        // cover deaths as well as births.
        for (int frame = 0; frame < 30; ++frame) {
            Frames(1, 0.05);
            counts.push_back(system.ParticleCount());
        }
        std::vector<float> ages;
        float height = 0;
        for (const Particle& particle : system.Particles()) {
            ages.push_back(particle.age);
            height = std::max(height, std::abs(particle.position.y));
        }
        // The first emitter must be gone before the second run, where it would draw from the same
        // random sequence.
        DestroyImmediate(&system.GetGameObject());
        // The next random value stands for the generator's state: one draw more or less during the
        // run would change it.
        return std::tuple(counts, ages, Random::Value(), height);
    };
    const auto [shownCounts, shownAges, shownNext, shownHeight] = play(true);
    const auto [counts, ages, next, height] = play(false);
    EXPECT_EQ(counts, shownCounts) << "particles live and die on the same frames";
    EXPECT_EQ(ages, shownAges);
    EXPECT_EQ(next, shownNext) << "the emitter drew as many random numbers";
    EXPECT_GT(shownHeight, 0.0f) << "shown particles fly";
    EXPECT_EQ(height, 0.0f) << "unshown ones stay where they were emitted (the cone's base)";
}

TEST_F(ParticleSystemTest, MaxParticlesCapsEmission) {
    ParticleSystem& system = Emitter();
    system.Settings().maxParticles = 10;
    system.Emit(25);
    EXPECT_EQ(system.ParticleCount(), 10);
    // With 10 particles alive, adding this count to them would overflow an int, so the cap has to
    // be applied without forming that sum.
    system.Emit(std::numeric_limits<int>::max());
    EXPECT_EQ(system.ParticleCount(), 10);
}

TEST_F(ParticleSystemTest, ExtremeRatesAndBurstCyclesStayBounded) {
    ParticleSystem& system = Emitter();
    ParticleSettings& s = system.Settings();
    s.maxParticles = 50;
    s.duration = 5;
    // One frame at this rate is due about 1.7e10 particles, more than an int can hold.
    s.rateOverTime = 1e12f;
    system.Play();
    Frames(1);
    EXPECT_EQ(system.ParticleCount(), 50) << "a huge rate fills the system";

    // A rate that was once not a number must not stop later emission.
    system.Clear();
    s.rateOverTime = std::numeric_limits<float>::quiet_NaN();
    Frames(1);
    EXPECT_EQ(system.ParticleCount(), 0);
    s.rateOverTime = 60;
    Frames(2);
    EXPECT_GT(system.ParticleCount(), 0);

    // Clears the particles and ends the run, so the next Play starts at time 0 and the burst set
    // for 0 is due again.
    system.Stop(false, true);
    s.rateOverTime = 0;
    s.bursts = {ParticleBurst{0.0f, 1, std::numeric_limits<int>::max(), 0.0f}};
    system.Play();
    Frames(1);
    EXPECT_EQ(system.ParticleCount(), 50);
}

// Bursts whose cycles cannot be told apart (no interval, or one too small for a float) used to be walked one
// cycle at a time every frame: two billion steps before the burst was due, and for ever with a count of 0.
TEST_F(ParticleSystemTest, BurstsOfCountlessCyclesFireAtTheirTimeWithoutWalkingEachCycle) {
    const int many = std::numeric_limits<int>::max();
    const struct {
        const char* what;
        ParticleBurst burst;
        int before;
        int after;
    } cases[] = {
        {"no interval", {0.5f, 3, many, 0.0f}, 0, 40},
        {"a negative interval", {0.5f, 3, many, -1.0f}, 0, 40},
        {"an interval below a float's step", {0.5f, 3, many, 1e-30f}, 0, 40},
        {"nothing to emit", {0.5f, 0, many, 0.0f}, 0, 0},
        {"a time that is not a number", {std::numeric_limits<float>::quiet_NaN(), 3, many, 0.0f}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ParticleSystem& system = Emitter();
        ParticleSettings& s = system.Settings();
        s.maxParticles = 40;
        // Nothing may die within the 0.7 s of a case, so the count equals what was emitted.
        s.startLifetime = {10.0f, 10.0f};
        s.bursts = {c.burst};
        system.Play();
        Frames(12); // 0.2 s
        EXPECT_EQ(system.ParticleCount(), c.before) << "nothing is due before the burst's time";
        Frames(30); // 0.7 s
        EXPECT_EQ(system.ParticleCount(), c.after) << "every cycle fires at once, up to the cap";
        Destroy(&system.GetGameObject());
        // Destroy is deferred, so one more frame clears this case's emitter away before the next
        // is made.
        Frames(1);
    }
}

} // namespace
} // namespace engine
