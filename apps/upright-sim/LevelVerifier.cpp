#include "apps/upright-sim/LevelVerifier.h"

#include <chrono>
#include <fmt/format.h>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "apps/upright-sim/ProcessPool.h"
#include "apps/upright-sim/ProofSettings.h"
#include "apps/upright-sim/SolutionsFile.h"
#include "engine/core/Log.h"
#include "game/data/TableLoader.h"
#include "game/gameplay/Level.h"

namespace upright::sim {
namespace {

struct LevelReport {
    int level = 0;
    bool found = false;
    bool proven = false;
    std::vector<double> taps;
    int kicks = 0;
    double gameSeconds = 0;
    double searchSeconds = 0;
    long probes = 0;
    std::string why;  // when not proven
    std::string room; // where the search got stuck
};

std::optional<nlohmann::json> LastJsonLine(const std::string& output) {
    std::size_t end = output.find_last_not_of('\n');
    if (end == std::string::npos) {
        return std::nullopt;
    }
    const std::size_t start = output.rfind('\n', end);
    const std::string line = output.substr(start == std::string::npos ? 0 : start + 1, end + 1 - (start + 1));
    try {
        return nlohmann::json::parse(line);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::vector<int> LevelsInTable(const SimOptions& options, std::string& error) {
    std::vector<int> levels;
    try {
        for (const auto& [level, row] : TableLoader<int, Level>::GetTable()) {
            if (options.levels.Contains(level)) {
                levels.push_back(level);
            }
        }
    } catch (const std::exception& failure) {
        error = std::string("the level table cannot be read: ") + failure.what();
    }
    return levels;
}

std::vector<std::string> ReplayArgs(int level, const std::vector<double>& taps, std::uint64_t seed) {
    return {"--level", std::to_string(level), "--taps",       FormatTaps(taps),
            "--seed",  std::to_string(seed),  "--result-only"};
}

// One level to search, and how strictly.
struct SearchJob {
    int level;
    double slack;
    bool followDrift;
};

std::vector<SearchJob> Jobs(const std::vector<int>& levels, double slack, bool followDrift) {
    std::vector<SearchJob> jobs;
    for (const int level : levels) {
        jobs.push_back({level, slack, followDrift});
    }
    return jobs;
}

// Searches the levels, each in a child process, all at once; fills found, taps, search time.
void Search(ProcessPool& pool, std::map<int, LevelReport>& reports, const std::vector<SearchJob>& jobs,
            const SimOptions& options) {
    std::vector<ChildRun> runs;
    for (const SearchJob& job : jobs) {
        ChildRun run{{"--search-level", std::to_string(job.level), "--seed", std::to_string(options.seed),
                      "--search-budget", fmt::format("{}", options.searchBudgetSeconds), "--search-slack",
                      fmt::format("{}", job.slack)}};
        if (!job.followDrift) {
            run.args.push_back("--search-ignore-drift");
        }
        runs.push_back(std::move(run));
    }
    pool.RunAll(std::move(runs), [&](const ChildRun& run) {
        const int level = std::stoi(run.args[1]);
        LevelReport& report = reports[level];
        report.level = level;
        const auto line = LastJsonLine(run.output);
        if (!line || !line->contains("found")) {
            report.found = false;
            report.why = fmt::format("the search ended with status {}: {}", run.exitCode, run.errorTail);
        } else {
            report.found = line->value("found", false);
            report.taps = line->value("taps", std::vector<double>{});
            report.searchSeconds += line->value("searchSeconds", 0.0);
            report.probes += line->value("probes", 0L);
            report.why = line->value("note", std::string());
            report.room = line->value("room", std::string());
            if (!report.found && line->contains("progress")) {
                report.why +=
                    fmt::format(" (stuck at x {:.2f}, progress {:.0f} %)", line->value("furthestX", 0.0),
                                100.0 * line->value("progress", 0.0));
            }
        }
        fmt::print("level {:3}: {}\n", level,
                   report.found
                       ? fmt::format("found {} taps in {:.1f} s", report.taps.size(), report.searchSeconds)
                       : "not found: " + report.why);
        std::fflush(stdout);
    });
}

// Replays each find from fresh starts, as found and with each tap moved by the slack either way.
void Prove(ProcessPool& pool, std::map<int, LevelReport>& reports, const SimOptions& options) {
    std::vector<ChildRun> runs;
    for (auto& [level, report] : reports) {
        if (!report.found || report.proven) {
            continue;
        }
        report.why.clear();
        runs.push_back(ChildRun{ReplayArgs(level, report.taps, options.seed)});
        for (std::size_t i = 0; i < report.taps.size(); ++i) {
            for (const double shift : {-TAP_SLACK, TAP_SLACK}) {
                std::vector<double> moved = report.taps;
                moved[i] = std::max(0.0, moved[i] + shift);
                if ((i > 0 && moved[i] < moved[i - 1]) || (i + 1 < moved.size() && moved[i] > moved[i + 1])) {
                    report.why =
                        fmt::format("tap {} moved {:+.0f} ms passes its neighbour", i + 1, shift * 1000);
                }
                runs.push_back(ChildRun{ReplayArgs(level, moved, options.seed)});
            }
        }
    }
    std::map<int, int> failures;
    const auto done = pool.RunAll(std::move(runs));
    for (const ChildRun& run : done) {
        const int level = std::stoi(run.args[1]);
        LevelReport& report = reports[level];
        const auto line = LastJsonLine(run.output);
        const bool won = line && line->value("result", std::string()) == "won";
        const bool asFound = run.args[3] == FormatTaps(report.taps);
        if (asFound && won) {
            report.kicks = line->value("kicks", 0);
            report.gameSeconds = line->value("time", 0.0);
        }
        if (!won) {
            ++failures[level];
            if (report.why.empty()) {
                report.why =
                    fmt::format("taps {} end {}", run.args[3],
                                line ? line->value("result", std::string("in an error")) : "in a crash");
            }
        }
    }
    for (auto& [level, report] : reports) {
        if (report.found && !report.proven) {
            report.proven = failures[level] == 0 && report.why.empty();
        }
    }
}

// Proves the stored taps of each level again, as a find is proven; returns the levels they no longer prove,
// which are searched afresh. A level whose rooms changed is searched again this way without being named.
std::vector<int> KeepStoredProofs(ProcessPool& pool, std::map<int, LevelReport>& reports,
                                  const std::vector<int>& levels, const SolutionsFile& file,
                                  const SimOptions& options) {
    for (const int level : levels) {
        if (const auto stored = file.levels.find(level); stored != file.levels.end()) {
            LevelReport& report = reports[level];
            report.level = level;
            report.found = true;
            report.taps = stored->second.taps;
        }
    }
    Prove(pool, reports, options);
    std::vector<int> unsolved;
    for (const int level : levels) {
        LevelReport& report = reports[level];
        if (report.proven) {
            fmt::print("level {:3}: the stored taps still prove it\n", level);
        } else {
            report = LevelReport{};
            unsolved.push_back(level);
        }
    }
    std::fflush(stdout);
    return unsolved;
}

void PrintTable(const std::map<int, LevelReport>& reports, double seconds, int jobs) {
    fmt::print("\nlevel  winnable  kicks  game s  search s  probes\n");
    int proven = 0;
    for (const auto& [level, report] : reports) {
        proven += report.proven ? 1 : 0;
        fmt::print("{:5}  {:8}  {:5}  {:6.1f}  {:8.1f}  {:6}\n", level, report.proven ? "yes" : "NO",
                   report.kicks, report.gameSeconds, report.searchSeconds, report.probes);
    }
    for (const auto& [level, report] : reports) {
        if (!report.proven) {
            fmt::print("level {} has no proof{}: {}\n", level,
                       report.room.empty() ? "" : " (room " + report.room + ")", report.why);
        }
    }
    fmt::print("{} of {} levels proven in {:.1f} s on {} processes at once\n", proven, reports.size(),
               seconds, jobs);
}

} // namespace

int RunLevelVerifier(const SimOptions& options) {
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
    const auto started = std::chrono::steady_clock::now();
    std::string error;
    const std::vector<int> levels = LevelsInTable(options, error);
    if (!error.empty() || levels.empty()) {
        fmt::print(stderr, "upright-sim: {}\n", error.empty() ? "no level in the asked range" : error);
        return 1;
    }
    const std::filesystem::path path = SolutionsPath(options.solutionsFile);
    SolutionsFile file;
    if (std::filesystem::exists(path)) {
        if (auto existing = ReadSolutions(path, error)) {
            file = std::move(*existing);
        } else {
            fmt::print(stderr, "upright-sim: {}; writing a new file\n", error);
        }
    }
    if (file.seed != options.seed) {
        file.levels.clear(); // proofs under another seed prove nothing for this one
    }
    file.seed = options.seed;

    ProcessPool pool(options.jobs > 0 ? options.jobs : ProcessPool::CoreCount());
    std::map<int, LevelReport> reports;
    const std::vector<int> unsolved = KeepStoredProofs(pool, reports, levels, file, options);
    Search(pool, reports, Jobs(unsolved, TAP_SLACK, true), options);
    Prove(pool, reports, options);

    // Second tries: a find its proof breaks is searched again with a wider margin; a level the strict
    // search could not find, without the check from a bottle set aside.
    std::vector<SearchJob> retries;
    for (auto& [level, report] : reports) {
        if (report.found && !report.proven) {
            fmt::print("level {:3}: proof failed ({}); searching again with a wider margin\n", level,
                       report.why);
            report.found = false;
            retries.push_back({level, RETRY_SLACK, true});
        } else if (!report.found) {
            fmt::print("level {:3}: not found; searching again without following the drift\n", level);
            retries.push_back({level, TAP_SLACK, false});
        }
    }
    Search(pool, reports, retries, options);
    Prove(pool, reports, options);

    for (const auto& [level, report] : reports) {
        file.levels.erase(level);
        if (report.proven) {
            file.levels[level] = {report.taps, report.kicks, report.gameSeconds};
        }
    }
    if (!WriteSolutions(path, file, error)) {
        fmt::print(stderr, "upright-sim: {}\n", error);
        return 1;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    PrintTable(reports, seconds, pool.Jobs());
    fmt::print("solutions written to {}\n", path.string());
    const bool allProven =
        std::all_of(reports.begin(), reports.end(), [](const auto& e) { return e.second.proven; });
    return allProven ? 0 : 1;
}

int RunSolutionCheck(const SimOptions& options) {
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
    std::string error;
    const std::filesystem::path path = SolutionsPath(options.solutionsFile);
    const auto file = ReadSolutions(path, error);
    if (!file) {
        fmt::print(stderr, "upright-sim: {}\n", error);
        return 1;
    }
    const std::vector<int> levels = LevelsInTable(options, error);
    if (!error.empty()) {
        fmt::print(stderr, "upright-sim: {}\n", error);
        return 1;
    }
    const std::set<int> inTable(levels.begin(), levels.end());
    std::vector<ChildRun> runs;
    int failed = 0;
    for (const auto& [level, solution] : file->levels) {
        if (!options.levels.Contains(level)) {
            continue;
        }
        if (inTable.count(level) == 0) {
            fmt::print("level {}: stored, but not in the level table\n", level);
            ++failed;
            continue;
        }
        runs.push_back(ChildRun{ReplayArgs(level, solution.taps, file->seed)});
    }
    ProcessPool pool(options.jobs > 0 ? options.jobs : ProcessPool::CoreCount());
    const std::size_t replays = runs.size();
    pool.RunAll(std::move(runs), [&](const ChildRun& run) {
        const auto line = LastJsonLine(run.output);
        const std::string result = line ? line->value("result", std::string("?")) : "a crash";
        if (result != "won") {
            ++failed;
            fmt::print("level {}: taps {} no longer win: {}{}\n", run.args[1], run.args[3], result,
                       run.errorTail.empty() ? "" : "\n" + run.errorTail);
        }
    });
    int missing = 0;
    for (const int level : levels) {
        if (file->levels.count(level) == 0) {
            ++missing;
        }
    }
    fmt::print("{} of {} stored solutions still win; {} levels of the table have none\n", replays - failed,
               replays, missing);
    return failed == 0 ? 0 : 1;
}

} // namespace upright::sim
