#pragma once
// A headless game (GameplayFixture) with the props built from JSON written in the test, the real bottle,
// and what the null audio device played.
#include <string>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Input.h"
#include "engine/core/Layers.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "tests/game/gameplay/GameplayFixture.h"

namespace upright::test {

class PropsFixture : public GameplayFixture {
protected:
    // The game's frame rate (GameStart sets it) over the fixed 50 Hz physics step: as in play, one frame in
    // six runs no step, so what moves per frame and what moves per step must agree.
    static constexpr int FRAMES_PER_SECOND = 60;
    PropsFixture() { engine::Screen::SetTargetFrameRate(FRAMES_PER_SECOND); }

    // Builds a template given as JSON text at the scene root.
    engine::GameObject& Build(const std::string& json) {
        const auto prefab = engine::Template::Parse(json, "Prop.json");
        EXPECT_NE(prefab, nullptr) << (log.Errors().empty() ? "" : log.Errors().front());
        engine::GameObject* object = prefab ? prefab->Instantiate() : nullptr;
        if (object == nullptr) {
            throw std::runtime_error("the test's template did not build");
        }
        return *object;
    }
    template <typename T> T& Build(const std::string& json) {
        T* component = Build(json).GetComponentInChildren<T>(true);
        if (component == nullptr) {
            throw std::runtime_error("the test's template has no such component");
        }
        return *component;
    }

    // A static box; its top at top.
    engine::GameObject& Slab(const std::string& name, float x, float top, float width,
                             int layer = engine::Layers::DEFAULT) {
        engine::GameObject& box = engine::GameObject::Create(name);
        box.SetLayer(layer);
        box.GetTransform().SetPosition(engine::Vector3(x, top - 0.5f, 0));
        box.AddComponent<engine::BoxCollider>().SetSize(engine::Vector3(width, 1, 4));
        return box;
    }

    // The real bottle, standing at position (the bottom of the bottle) after a few frames.
    BottleControl& BottleAt(const engine::Vector3& position, int settleFrames = 5) {
        const auto bottle =
            ResourcesManager::Instance()->LoadAssetSync<engine::Template>(LevelControl::BOTTLE_PATH);
        EXPECT_NE(bottle, nullptr);
        BottleControl* control = bottle->Instantiate()->GetComponent<BottleControl>();
        control->ChangeMoveDirection(Direction::Right);
        control->SpawnAtPosition(position);
        Frames(settleFrames);
        return *control;
    }

    // A contact with other as the physics layer hands it to the receiver.
    static engine::Collision Contact(engine::GameObject& other) {
        return engine::Collision(other.GetComponent<engine::Collider>(),
                                 other.GetComponent<engine::Rigidbody>(), &other, {}, engine::Vector3(0.0f));
    }
    // A stand-in for the bottle in contacts: a collider tagged "Player".
    engine::GameObject& Player(const std::string& name = "Player") {
        engine::GameObject& player = engine::GameObject::Create(name);
        player.SetTag("Player");
        player.AddComponent<engine::BoxCollider>();
        return player;
    }
    engine::GameObject& Stranger() {
        engine::GameObject& other = engine::GameObject::Create("Crate");
        other.AddComponent<engine::BoxCollider>();
        return other;
    }

    engine::NullAudioDevice& Audio() {
        return static_cast<engine::NullAudioDevice&>(runner.Services().Audio().Device());
    }
    // How often a clip (by file name, "light_on") started, once the resource queue has handed out its loads.
    int Played(const std::string& clip) {
        ResourcesManager& resources = *ResourcesManager::Instance();
        for (int i = 0; i < 60 && (!resources.LoadingTasks().empty() || resources.WaitingCount() > 0); ++i) {
            Frames(1);
        }
        return Audio().PlayCount(clip);
    }
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * FRAMES_PER_SECOND + 0.5)); }
    // Frames until n more physics steps have run, for figures that hold per step.
    void PhysicsSteps(int n) {
        const engine::TimeState& time = runner.GetRuntime().GetTime();
        const double until = time.fixedTime + (n - 0.5) * engine::Time::FIXED_DELTA_TIME;
        while (time.fixedTime < until) {
            Frames(1);
        }
    }
};

} // namespace upright::test
