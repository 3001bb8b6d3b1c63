// One frame of the busiest level position's pedestrians, headless: every walker of its four routes and every
// standing character ticking and animating in view of the camera, built from the shipped templates and
// controllers. Reports the frame and its cost per pedestrian (goal: the crowd under 0.1 ms a frame).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Paths.h"
#include "engine/render/Camera.h"
#include "game/gameplay/Config.h"
#include "game/pedestrians/AvatarManager.h"
#include "game/pedestrians/IdleAI.h"
#include "game/pedestrians/PatrolAI.h"

namespace {

using namespace upright;

// The busiest level position of the world: two sidewalk routes of three walkers, the start route's and the
// roof route's two each; a spot of three at the shop fronts and three roof terraces of two.
constexpr int WALKERS = 10;
constexpr int STANDING = 9;

void BM_PedestrianFrame(benchmark::State& state) {
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
    engine::Paths::SetAssetsRoot(std::filesystem::path(UPRIGHT_SOURCE_DIR) / "assets");
    engine::HeadlessRunner runner;
    AvatarManager::ResetSingletonForTests(); // each run of the benchmark builds its own scene
    engine::GameObject& camera = engine::GameObject::Create("Main Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<engine::Camera>();
    camera.GetTransform().SetPosition({6, 3.5f, -10}); // the whole crowd in view
    for (int i = 0; i < WALKERS + STANDING; ++i) {
        const std::string name(Config::AllAvatar[static_cast<std::size_t>(i) % Config::AllAvatar.size()]);
        const auto character = engine::Resources::Load<engine::Template>(Config::CHARACTER_PATH + name);
        engine::GameObject* object = character ? character->Instantiate() : nullptr;
        if (object == nullptr) {
            state.SkipWithError(("no character " + name).c_str());
            return;
        }
        const bool walks = i < WALKERS;
        const std::string gait =
            walks ? std::string(Config::WalkAniCtl[static_cast<std::size_t>(i) % 5]) : "Idle_Breath";
        const auto controller =
            engine::Resources::Load<engine::AnimatorController>(Config::CHARACTER_ANI_CTRL_PATH + gait);
        object->GetComponentInChildren<engine::Animator>(true)->SetController(controller);
        const float z = 10.0f + static_cast<float>(i % 3);
        if (walks) {
            PatrolAI& walker = object->AddComponent<PatrolAI>();
            walker.SetAvatarPosition({static_cast<float>(i), 0, z});
            walker.SetPath({{0, 0, z}, {6, 0, z}, {12, 0, z}});
            walker.speed = Config::AniSpeedMap().at(gait);
            walker.StartTick();
        } else {
            object->GetTransform().SetPosition({2.0f + static_cast<float>(i - WALKERS), 0, 14});
            object->AddComponent<IdleAI>().StartTick();
        }
    }
    runner.Run(2, -1);
    for (auto _ : state) {
        runner.Run(1, -1);
    }
    const int crowd = WALKERS + STANDING;
    state.counters["pedestrians"] = crowd;
    state.counters["per pedestrian"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * crowd,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    const AvatarManager* manager = AvatarManager::Instance();
    state.counters["ticked"] = manager != nullptr ? manager->Ticked() : 0;
}
BENCHMARK(BM_PedestrianFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
