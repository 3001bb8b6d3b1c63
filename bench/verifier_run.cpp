// A verifier run over levels 0-19 from stored proofs: `upright-sim --verify --levels 0-19 --jobs 6` on a copy
// of the committed solutions, wall time. A level its stored taps no longer prove is searched for one second
// only (a finished run that leaves it unproven counts), so the figure is the proof's, not a search's. With
// UPRIGHT_BENCH_BASELINE_SIM naming another build's upright-sim (and UPRIGHT_BENCH_BASELINE_SOLUTIONS its
// proofs, default the same file), each iteration runs that one too, and the counters give both times and
// their ratio.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "apps/upright-sim/SimOptions.h"
#include "bench/RunProgram.h"

extern char** environ;

namespace {

constexpr const char* LEVELS = "0-19";
constexpr const char* JOBS = "6";
constexpr const char* SEARCH_BUDGET = "1";

std::filesystem::path ProgramNextToThis() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "upright-sim";
}

// Runs one verification on a scratch copy of the proofs; its wall seconds, or a negative number on failure.
double Verify(const std::filesystem::path& program, const std::filesystem::path& solutions) {
    const auto scratch =
        std::filesystem::temp_directory_path() / ("upright-bench-verify-" + std::to_string(getpid()));
    std::filesystem::create_directories(scratch);
    const auto copy = scratch / "solutions.json";
    std::filesystem::copy_file(solutions, copy, std::filesystem::copy_options::overwrite_existing);
    std::vector<std::string> args = {program.string(),  "--verify",   "--levels",    LEVELS,
                                     "--jobs",          JOBS,         "--solutions", copy.string(),
                                     "--search-budget", SEARCH_BUDGET};
    const auto start = std::chrono::steady_clock::now();
    // Status 1: the run finished with a level unproven.
    const int status = bench::RunProgram(std::move(args), true);
    const bool ok = status == 0 || status == 1;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::filesystem::remove_all(scratch);
    return ok ? seconds : -1;
}

void BM_VerifyStoredLevels0To19(benchmark::State& state) {
    const std::filesystem::path solutions =
        std::filesystem::path(UPRIGHT_SOURCE_DIR) / upright::sim::DEFAULT_SOLUTIONS_FILE;
    const char* baseline = std::getenv("UPRIGHT_BENCH_BASELINE_SIM");
    const char* baselineProofs = std::getenv("UPRIGHT_BENCH_BASELINE_SOLUTIONS");
    double current = 0;
    double before = 0;
    for (auto _ : state) {
        const double seconds = Verify(ProgramNextToThis(), solutions);
        if (seconds < 0) {
            state.SkipWithError("the verifier did not finish");
            return;
        }
        state.SetIterationTime(seconds);
        current += seconds;
        if (baseline != nullptr) {
            const double old = Verify(baseline, baselineProofs != nullptr ? baselineProofs : solutions);
            if (old < 0) {
                state.SkipWithError("the baseline verifier did not finish");
                return;
            }
            before += old;
        }
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["seconds"] = current / runs;
    if (baseline != nullptr) {
        state.counters["baseline_seconds"] = before / runs;
        state.counters["ratio_to_baseline"] = current / before;
    }
}
BENCHMARK(BM_VerifyStoredLevels0To19)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(2);

} // namespace
