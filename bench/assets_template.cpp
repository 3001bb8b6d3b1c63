// Parsing and building templates: a room-sized tree (1 root, 40 props of 3 objects each, with fields and
// references), parsed from text, and instantiated from a parsed template.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Template.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace {

class BenchProp : public engine::Component {
public:
    // These names must match the keys RoomJson writes. The three fields cover a plain number, a
    // vector and a reference to another object.
    static void DescribeFields(engine::ComponentFields<BenchProp>& fields) {
        fields.Field("speed", &BenchProp::speed)
            .Field("offset", &BenchProp::offset)
            .Field("pivot", &BenchProp::pivot);
    }
    float speed = 0;
    engine::Vector3 offset{0};
    engine::Ref<engine::Transform> pivot;
};
UPRIGHT_COMPONENT(BenchProp);

// Each prop is a chain of three objects, PropN, Arm and Hand, so 40 props and the root make 1 + 40
// * 3 = 121 objects.
std::string RoomJson(int props) {
    std::string json = R"({"name": "Room", "children": [)";
    for (int i = 0; i < props; ++i) {
        // The number keeps prop names distinct, and the pivot path starts with that name: Prop7
        // refers to Prop7/Arm/Hand, its own hand and not another prop's.
        const std::string name = "Prop" + std::to_string(i);
        json += (i ? "," : "") + std::string(R"({"name": ")") + name +
                R"(", "components": [{"type": "Transform", "position": [1, 2, 3], "rotation": [0, 90, 0]},
                {"type": "BenchProp", "speed": 2.5, "offset": [0, 1, 0], "pivot": ")" +
                name + R"(/Arm/Hand"}], "children": [{"name": "Arm", "children": [{"name": "Hand"}]}]})";
    }
    return json + "]}";
}

void BM_ParseRoomTemplate(benchmark::State& state) {
    // Built outside the loop, so only the parsing is timed.
    const std::string json = RoomJson(40);
    for (auto _ : state) {
        auto parsed = engine::Template::Parse(json, "Room.json");
        benchmark::DoNotOptimize(parsed);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(json.size()));
}
BENCHMARK(BM_ParseRoomTemplate);

void BM_InstantiateRoomTemplate(benchmark::State& state) {
    engine::Runtime runtime(std::make_unique<engine::VirtualClock>(0));
    // Parsed once and reused, which leaves only the building of objects in the timed part.
    auto parsed = engine::Template::Parse(RoomJson(40), "Room.json");
    for (auto _ : state) {
        engine::GameObject* room = parsed->Instantiate();
        // Destroying the room is kept off the clock, but it has to happen in each iteration, or
        // rooms would pile up in the scene and memory would grow with the iteration count.
        state.PauseTiming();
        engine::DestroyImmediate(room);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 121); // objects per room
}
BENCHMARK(BM_InstantiateRoomTemplate);

void BM_CloneRoom(benchmark::State& state) {
    engine::Runtime runtime(std::make_unique<engine::VirtualClock>(0));
    auto parsed = engine::Template::Parse(RoomJson(40), "Room.json");
    // Stays alive throughout, because every clone is copied from these live objects and not from
    // the template.
    engine::GameObject* original = parsed->Instantiate();
    for (auto _ : state) {
        engine::GameObject* clone = engine::Instantiate(*original);
        state.PauseTiming();
        engine::DestroyImmediate(clone);
        state.ResumeTiming();
    }
    // The same 121 objects per room as above, so the items per second of cloning and instantiating
    // compare directly.
    state.SetItemsProcessed(state.iterations() * 121);
}
BENCHMARK(BM_CloneRoom);

} // namespace
