// Cost of one physics step in a room-sized scene: 200 static colliders, 30 dynamic bodies and 5 triggers,
// and how much of it is ours (transform sync, commands, write-back, contact events) rather than Bullet's
// own stepSimulation.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

using namespace engine;

constexpr int STATIC_COLLIDERS = 200;
constexpr int BODIES = 30;
constexpr int TRIGGERS = 5;

// A small fixed sequence so every run builds and kicks the same scene.
struct Lcg {
    std::uint32_t state = 12345;
    float Next(float low, float high) {
        state = state * 1664525u + 1013904223u;
        return low + (high - low) * static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    }
};

GameObject& StaticBox(const char* name, Vector3 position, Vector3 size) {
    GameObject& object = GameObject::Create(name);
    object.GetTransform().SetPosition(position);
    object.AddComponent<BoxCollider>().SetSize(size);
    return object;
}

// A 20 x 20 m room: 100 floor tiles, 4 walls, 96 props (shelves, pillars, cylinders) and 30 loose boxes
// and balls above it, with 5 trigger volumes on the floor.
std::vector<Rigidbody*> BuildRoom(Lcg& random) {
    int statics = 0;
    for (int x = 0; x < 10; ++x) {
        for (int z = 0; z < 10; ++z, ++statics) {
            StaticBox("Tile", Vector3(-9 + 2 * x, -0.1f, -9 + 2 * z), Vector3(2, 0.2f, 2));
        }
    }
    StaticBox("Wall", Vector3(-10.5f, 2, 0), Vector3(1, 4, 22));
    StaticBox("Wall", Vector3(10.5f, 2, 0), Vector3(1, 4, 22));
    StaticBox("Wall", Vector3(0, 2, -10.5f), Vector3(22, 4, 1));
    StaticBox("Wall", Vector3(0, 2, 10.5f), Vector3(22, 4, 1));
    statics += 4;
    for (int i = 0; statics < STATIC_COLLIDERS; ++i, ++statics) {
        const Vector3 position(random.Next(-9, 9), random.Next(0.2f, 3), random.Next(-9, 9));
        if (i % 3 == 2) {
            GameObject& pillar = GameObject::Create("Pillar");
            pillar.GetTransform().SetPosition(position);
            pillar.AddComponent<CylinderCollider>().SetRadius(0.2f);
        } else {
            StaticBox("Shelf", position, Vector3(random.Next(0.5f, 2), 0.1f, random.Next(0.3f, 1)));
        }
    }
    for (int i = 0; i < TRIGGERS; ++i) {
        GameObject& zone = StaticBox("Zone", Vector3(-8 + 4 * i, 1, 0), Vector3(2, 2, 2));
        zone.GetComponent<Collider>()->SetIsTrigger(true);
    }
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < BODIES; ++i) {
        GameObject& loose = GameObject::Create("Loose");
        loose.GetTransform().SetPosition(Vector3(random.Next(-8, 8), random.Next(3, 6), random.Next(-8, 8)));
        if (i % 2 == 0) {
            loose.AddComponent<BoxCollider>().SetSize(Vector3(0.3f, 0.6f, 0.3f));
        } else {
            loose.AddComponent<SphereCollider>().SetRadius(0.2f);
        }
        bodies.push_back(&loose.AddComponent<Rigidbody>());
    }
    return bodies;
}

// kickEvery > 0: every kickEvery steps all bodies are thrown up again, so the scene stays busy.
void RunSteps(benchmark::State& state, int kickEvery) {
    LogCapture quiet;
    Runtime runtime(std::make_unique<VirtualClock>());
    Lcg random;
    const std::vector<Rigidbody*> bodies = BuildRoom(random);
    PhysicsWorld& world = PhysicsWorld::Ensure();
    for (int i = 0; i < 200; ++i) {
        world.Simulate(Time::FIXED_DELTA_TIME);
    }
    double total = 0;
    double backend = 0;
    int step = 0;
    for (auto _ : state) {
        if (kickEvery > 0 && ++step % kickEvery == 0) {
            for (Rigidbody* body : bodies) {
                body->AddForce(Vector3(random.Next(-3, 3), random.Next(4, 8), random.Next(-3, 3)),
                               ForceMode::VelocityChange);
                body->AddTorque(Vector3(random.Next(-5, 5), 0, random.Next(-5, 5)),
                                ForceMode::VelocityChange);
            }
        }
        world.Simulate(Time::FIXED_DELTA_TIME);
        total += world.LastStepStats().totalSeconds;
        backend += world.LastStepStats().backendSeconds;
    }
    const double steps = static_cast<double>(state.iterations());
    state.counters["step_us"] = total / steps * 1e6;
    state.counters["bullet_us"] = backend / steps * 1e6;
    state.counters["ours_us"] = (total - backend) / steps * 1e6;
    state.counters["ours_pct"] = total > 0 ? (total - backend) / total * 100.0 : 0.0;
    state.counters["actors"] = static_cast<double>(world.ActorCount());
    state.counters["pairs"] = static_cast<double>(world.ContactPairCount());
    runtime.GetScene().DestroyAll();
}

// Bodies flying, tumbling and landing all the time.
void BM_PhysicsStepBusy(benchmark::State& state) {
    RunSteps(state, 60);
}
// Everything has come to rest (bodies asleep), as most of a level is most of the time.
void BM_PhysicsStepSettled(benchmark::State& state) {
    RunSteps(state, 0);
}

BENCHMARK(BM_PhysicsStepBusy)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsStepSettled)->Unit(benchmark::kMicrosecond);

} // namespace
