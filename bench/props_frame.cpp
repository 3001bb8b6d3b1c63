// A frame of the busiest room: every prop template standing in the level's first room, all of them running
// (sliders and the cleaner moving, the grill cycling, the sea waving, the fan pushing the bottle), with the
// bottle in flight. Logic and physics only (null render and audio); goal: at most 1 ms a frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "apps/upright-sim/LevelSession.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/gameplay/BottleControl.h"
#include "game/gameplay/LevelControl.h"
#include "game/gameplay/RoomDef.h"
#include "game/props/DeskFanBlow.h"

namespace {

using namespace upright;

// Props stand this far behind the play plane, so the proof of the level still holds while they run.
constexpr float BEHIND_PLANE = 2.5f;
constexpr float SPACING = 1.2f;

std::vector<std::string> PropTemplates() {
    std::vector<std::string> names;
    const auto folder = std::filesystem::path(UPRIGHT_SOURCE_DIR) / "assets/Resources/Prefab/Prop";
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back("Prefab/Prop/" + entry.path().stem().string());
    }
    return names;
}

// Builds every prop in the first room; returns how many.
int FurnishFirstRoom() {
    LevelControl* level = LevelControl::Instance();
    BottleControl* bottle = BottleControl::Instance();
    if (level == nullptr || bottle == nullptr || level->Rooms().size() < 2 || !level->Rooms()[1]) {
        return 0;
    }
    engine::Transform& room = level->Rooms()[1]->GetTransform();
    const engine::Vector3 start = bottle->GetTransform().Position();
    int made = 0;
    for (const std::string& path : PropTemplates()) {
        const auto prop = engine::Resources::Load<engine::Template>(path);
        engine::GameObject* object = prop ? prop->Instantiate(&room) : nullptr;
        if (object == nullptr) {
            continue;
        }
        object->GetTransform().SetPosition(start + engine::Vector3(SPACING * made, -0.5f, BEHIND_PLANE));
        if (auto* fan = object->GetComponent<DeskFanBlow>()) {
            fan->OnTriggerEnter(*bottle->GetComponent<engine::Collider>());
        }
        ++made;
    }
    return made;
}

void BM_PropsRoomFrameInFlight(benchmark::State& state) {
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
    static sim::LevelSession* world = [] {
        auto* made = new sim::LevelSession(0, 0);
        made->Start();
        return made;
    }();
    if (!world->Restart(0)) {
        state.SkipWithError("level 0 does not build");
        return;
    }
    int props = FurnishFirstRoom();
    long flightFrames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (world->Ended()) {
            world->Restart(0);
            props = FurnishFirstRoom();
        }
        if (!world->Sample().inAir) {
            world->Tap();
        }
        state.ResumeTiming();
        world->Frame();
        flightFrames += world->Sample().inAir ? 1 : 0;
    }
    state.counters["in flight"] = benchmark::Counter(static_cast<double>(flightFrames) / state.iterations());
    state.counters["props"] = props;
}
BENCHMARK(BM_PropsRoomFrameInFlight)->Unit(benchmark::kMicrosecond);

} // namespace
