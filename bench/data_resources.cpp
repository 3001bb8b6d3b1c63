// Cost of the resource queue: a request for a cached path (the common case once loaded), caching into a
// full cache (the eviction scan), and pushing a burst of requests through the dispatcher with loads that
// complete at once.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/TextAsset.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/data/ResourcesManager.h"

namespace {

// Stands in for real loading so that only the manager's own work is timed. No disk is touched, the
// typed overload ignores its type, and an asynchronous request is already complete when it is
// returned.
class InstantLoader : public upright::IResourceLoader {
public:
    std::shared_ptr<engine::Asset> Load(std::string_view path) override {
        return std::make_shared<engine::TextAsset>(std::string(path));
    }
    std::shared_ptr<engine::Asset> Load(std::type_index, std::string_view path) override {
        return Load(path);
    }
    std::shared_ptr<engine::ResourceRequestState> LoadAsync(std::string_view path) override {
        auto request =
            std::make_shared<engine::ResourceRequestState>(typeid(engine::Asset), std::string(path));
        // The asset is stored before the request is marked done, so a request that reads as done
        // already holds its result.
        request->asset = Load(path);
        request->done = true;
        return request;
    }
};

class Host : public engine::Component {};

// Declaration order matters: runtime is built before manager although the constructor names only
// manager, so a scene exists when the body creates the host object. Destruction runs the other
// way, and the manager goes while the runtime is still alive.
struct Queue {
    Queue() : manager(std::make_unique<InstantLoader>()) {
        manager.InitOn(engine::GameObject::Create("SceneUtils").AddComponent<Host>());
    }
    engine::Runtime runtime{std::make_unique<engine::VirtualClock>(1'700'000'000'000)};
    upright::ResourcesManager manager;
};

std::vector<std::string> Paths(int count, const std::string& prefix) {
    std::vector<std::string> paths;
    for (int i = 0; i < count; ++i) {
        paths.push_back(prefix + std::to_string(i));
    }
    return paths;
}

void BM_LoadAssetAsyncCached(benchmark::State& state) {
    Queue queue;
    const auto paths = Paths(256, "Prefab/Room/Room_");
    for (const auto& path : paths) {
        queue.manager.LoadAssetSync(path);
    }
    std::size_t i = 0;
    for (auto _ : state) {
        // The index wraps round the 256 paths loaded above, so request 256 asks for path 0 again
        // and no path outside that set is requested.
        benchmark::DoNotOptimize(queue.manager.LoadAssetAsync(paths[i++ % paths.size()]));
    }
}
BENCHMARK(BM_LoadAssetAsyncCached);

void BM_CacheIntoFullCache(benchmark::State& state) {
    Queue queue;
    for (const auto& path : Paths(256, "old")) {
        queue.manager.LoadAssetSync(path);
    }
    // With 4,096 names, a path comes back only after 4,095 others have been cached, so the timed
    // call is an insertion and not a replacement.
    const auto paths = Paths(4096, "new");
    std::size_t i = 0;
    for (auto _ : state) {
        const std::string& path = paths[i++ % paths.size()];
        state.PauseTiming();
        // Dropping any entry left under this name and allocating the item are setup, so both stay
        // off the clock.
        queue.manager.RemoveFromCache(path);
        auto item = std::make_shared<upright::ResourceItem>(path, nullptr);
        state.ResumeTiming();
        queue.manager.Cache(path, std::move(item));
    }
}
BENCHMARK(BM_CacheIntoFullCache);

// Frames needed and time taken for a burst of requests: 8 load per frame.
void BM_QueueBurst(benchmark::State& state) {
    const auto paths = Paths(static_cast<int>(state.range(0)), "Prefab/Prop/Prop_");
    for (auto _ : state) {
        state.PauseTiming();
        // A new queue for each iteration starts with an empty cache; a reused one could answer the
        // second burst from memory.
        Queue queue;
        int done = 0;
        // The callback holds done by reference, so each request must have called back before the
        // iteration ends. The wait loop below ensures that.
        const auto callback =
            upright::ResLoadCallback::FromCallable([&](const auto&, const auto&) { ++done; });
        state.ResumeTiming();
        for (std::size_t i = 0; i < paths.size(); ++i) {
            // The remainder spreads the burst over priorities 0, 1 and 2: 64 requests split into
            // 22, 21 and 21.
            queue.manager.LoadAssetAsync(paths[i], callback, nullptr,
                                         static_cast<upright::TaskPriority>(i % 3));
        }
        int frames = 0;
        while (done < static_cast<int>(paths.size())) {
            queue.runtime.Step(1.0 / 60.0);
            ++frames;
        }
        // Assigned, not added up, so the counter reports the frames of the last burst.
        state.counters["frames"] = frames;
    }
}
BENCHMARK(BM_QueueBurst)->Arg(64)->Arg(120);

} // namespace
