// Cost of a durable preference set (one synced transaction each) and of a read.
#include <benchmark/benchmark.h>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/platform/PreferencesStore.h"

namespace {

namespace fs = std::filesystem;

// A store in a fresh folder under the temp folder, removed afterwards.
struct BenchStore {
    fs::path folder = fs::temp_directory_path() / ("upright-bench-prefs-" + std::to_string(getpid()));
    engine::PreferencesStore* store = nullptr;
    BenchStore() {
        fs::remove_all(folder);
        store = new engine::PreferencesStore(folder / engine::PreferencesStore::FILE_NAME);
    }
    ~BenchStore() {
        delete store;
        fs::remove_all(folder);
    }
};

void BM_PreferencesSetInt(benchmark::State& state) {
    BenchStore bench;
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(bench.store->SetInt("VIT_DATA_KEY", ++i));
    }
}
BENCHMARK(BM_PreferencesSetInt)->Unit(benchmark::kMicrosecond);

void BM_PreferencesSetString1K(benchmark::State& state) {
    BenchStore bench;
    std::string value(1024, 'x');
    int i = 0;
    for (auto _ : state) {
        // An unchanged value writes no page and syncs nothing, so change it each time.
        value[0] = static_cast<char>('a' + ++i % 26);
        benchmark::DoNotOptimize(bench.store->SetString("BLOB", value));
    }
}
BENCHMARK(BM_PreferencesSetString1K)->Unit(benchmark::kMicrosecond);

void BM_PreferencesGetInt(benchmark::State& state) {
    BenchStore bench;
    for (int k = 0; k < 100; ++k) {
        bench.store->SetInt("KEY_" + std::to_string(k), k);
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(bench.store->GetInt("KEY_42"));
    }
}
BENCHMARK(BM_PreferencesGetInt)->Unit(benchmark::kMicrosecond);

} // namespace
