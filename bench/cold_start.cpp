// Cold start: from the start of the `upright` process to the end of the first frame on which the menu
// takes a tap, as the program itself measures it ("menu interactive after S s"; it quits there with
// --quit-at-menu), headless (null render) and in the window (needs a display). Each run has a fresh
// saved-state folder, as a first start has. The time to exit afterwards is not counted.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/RunProgram.h"
#include "engine/app/Window.h"

extern char** environ;

namespace {

std::filesystem::path ProgramNextToThis() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "upright";
}

// Runs upright to its first interactive menu frame; the seconds it took, or a negative number when it
// did not get there.
double StartToMenu(bool window, const std::filesystem::path& data) {
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    std::vector<std::string> args = {ProgramNextToThis().string(),
                                     "--quit-at-menu",
                                     "--null-audio",
                                     "--frames",
                                     "1200",
                                     "--data-dir",
                                     data.string(),
                                     "--log-file",
                                     (data / "log.txt").string()};
    if (!window) {
        args.insert(args.begin() + 1, "--null-render");
    }
    if (bench::RunProgram(std::move(args), false) != 0) {
        return -1;
    }
    std::ifstream log(data / "log.txt");
    std::stringstream read;
    read << log.rdbuf();
    const std::string text = read.str();
    const std::string marker = "menu interactive after ";
    const std::size_t at = text.find(marker);
    return at == std::string::npos ? -1 : std::strtod(text.c_str() + at + marker.size(), nullptr);
}

void ColdStart(benchmark::State& state, bool window) {
    if (window && !engine::Window::DisplayProblem().empty()) {
        state.SkipWithError("no display for the window");
        return;
    }
    const auto data = std::filesystem::temp_directory_path() /
                      (window ? "upright-bench-start-window" : "upright-bench-start-headless");
    for (auto _ : state) {
        const double seconds = StartToMenu(window, data);
        if (seconds < 0) {
            state.SkipWithError("upright did not reach an interactive menu");
            return;
        }
        state.SetIterationTime(seconds);
    }
    std::filesystem::remove_all(data);
}

void BM_ColdStartHeadless(benchmark::State& state) {
    ColdStart(state, false);
}
BENCHMARK(BM_ColdStartHeadless)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

void BM_ColdStartWindow(benchmark::State& state) {
    ColdStart(state, true);
}
BENCHMARK(BM_ColdStartWindow)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

} // namespace
