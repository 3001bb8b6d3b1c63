/*
 * Finds winning taps for many levels, proves them and keeps them in a solutions file, with each
 * simulation run in a child process whose last JSON line is the answer. Verifying proves the
 * stored taps first, searches the levels they fail in up to three rounds, then updates the file;
 * given chains, it searches and proves those and writes nothing. Checking replays the stored taps
 * under the file's own seed. A map from level to report carries the state between rounds: a search
 * sets found and taps, a proof takes entries found but not yet proven, and levels left unfound
 * feed the next search.
 */
#include "apps/upright-sim/LevelVerifier.h"

#include <chrono>
#include <fmt/format.h>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "apps/upright-sim/BootedSession.h"
#include "apps/upright-sim/ForkedRun.h"
#include "apps/upright-sim/LevelSession.h"
#include "apps/upright-sim/ProcessPool.h"
#include "apps/upright-sim/ProofSettings.h"
#include "apps/upright-sim/SimModes.h"
#include "apps/upright-sim/SolutionsFile.h"
#include "engine/core/Log.h"
#include "game/data/TableLoader.h"
#include "game/gameplay/Level.h"

namespace upright::sim {
namespace {

// What is known of one level so far, filled in steps by Search and Prove. Found without proven
// means the taps still wait for a proof or have failed one, and Prove picks its work by exactly
// that pair.
struct LevelReport {
    int level = 0;
    bool found = false;
    bool proven = false;
    std::vector<double> taps;
    int kicks = 0;
    double gameSeconds = 0;
    // Summed over the level's searches, as are the probes, so a retry adds to the first try: 12 s
    // and then 30 s show as 42 s.
    double searchSeconds = 0;
    long probes = 0;
    bool wins = false; // the taps win as given
    int draws = 0;     // plays with every tap off at once, and how many of them won
    int drawsWon = 0;
    bool keptStored = false; // not proven; the stored taps, which still win, were kept
    bool pickup = false;     // the taps take the triple-jump pickup's offer
    std::string why;         // when not proven
    std::string room;        // where the search got stuck
};

// The result a child printed: its last line that is not blank, parsed as JSON. Whatever the child
// printed before that line is ignored, and nullopt stands for a child that left no readable
// result.
std::optional<nlohmann::json> LastJsonLine(const std::string& output) {
    std::size_t end = output.find_last_not_of('\n');
    // Output that is empty or holds nothing but newlines has no last line.
    if (end == std::string::npos) {
        return std::nullopt;
    }
    const std::size_t start = output.rfind('\n', end);
    // Without an earlier newline start is npos, and start + 1 wraps round to 0, so the length is
    // still right. For the output "a\n{}\n", end is 3 and start is 1, which takes 2 characters
    // from index 2: "{}".
    const std::string line = output.substr(start == std::string::npos ? 0 : start + 1, end + 1 - (start + 1));
    try {
        return nlohmann::json::parse(line);
    } catch (const std::exception&) {
        // A child that died while printing, or whose last line is plain text, ends here; the
        // callers then report its exit status or a crash instead of a result.
        return std::nullopt;
    }
}

// The levels of the game's table that lie in the asked range. On a read failure error is set and
// the list may be empty or partial, so callers look at error before they use it. An empty list
// without an error means that no level of the table is in the range.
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

// The arguments that replay one stored solution. The order matters: RunSolutionCheck reads the
// level back from args[1] and the taps from args[3] when it reports a loss, so new options belong
// after these.
std::vector<std::string> ReplayArgs(int level, const Solution& solution, std::uint64_t seed) {
    std::vector<std::string> args{"--level", std::to_string(level), "--taps",       FormatTaps(solution.taps),
                                  "--seed",  std::to_string(seed),  "--result-only"};
    if (solution.pickup) {
        args.push_back("--take-pickup");
    }
    return args;
}

// One level to search, and how strictly.
struct SearchJob {
    int level;
    std::string drift; // --search-drift
    bool pickup;       // --take-pickup
};

// A verification of --chain plays chain i as level i; its children are told which chain.
std::vector<std::string> ChainArgs(int level, const SimOptions& options) {
    // In a run without chains the list is empty, and appending it to a child's arguments changes
    // nothing.
    if (options.chains.empty()) {
        return {};
    }
    std::string rooms;
    for (const std::string& room : options.chains.at(static_cast<std::size_t>(level))) {
        // Rooms are joined by semicolons with none in front: a, b and c become "a;b;c".
        // RunChainVerifier prints this string as the chain's name, taking it from index 1 of the
        // returned list.
        rooms += (rooms.empty() ? "" : ";") + room;
    }
    return {"--chain", rooms, "--pos", std::to_string(options.chainPos)};
}

// Gives all the levels the same drift rule and pickup choice, as the first round of a search
// needs; later rounds build their jobs level by level.
std::vector<SearchJob> Jobs(const std::vector<int>& levels, const std::string& drift, bool pickup) {
    std::vector<SearchJob> jobs;
    for (const int level : levels) {
        jobs.push_back({level, drift, pickup});
    }
    return jobs;
}

// Searches the levels, each in a child process, all at once; fills found, taps, search time.
void Search(ProcessPool& pool, std::map<int, LevelReport>& reports, const std::vector<SearchJob>& jobs,
            const SimOptions& options) {
    std::vector<ChildRun> runs;
    for (const SearchJob& job : jobs) {
        // The level has to stay at args[1], where the result callback reads it back. The numbers
        // go through fmt because its plain {} writes the shortest text that reads back as the same
        // double, where std::to_string would cut to six decimals.
        ChildRun run{{"--search-level", std::to_string(job.level), "--seed", std::to_string(options.seed),
                      "--search-budget", fmt::format("{}", options.searchBudgetSeconds), "--search-slack",
                      fmt::format("{}", TAP_SLACK)}};
        run.args.insert(run.args.end(), {"--search-drift", job.drift});
        if (job.pickup) {
            run.args.push_back("--take-pickup");
        }
        const std::vector<std::string> chain = ChainArgs(job.level, options);
        run.args.insert(run.args.end(), chain.begin(), chain.end());
        runs.push_back(std::move(run));
    }
    pool.RunAll(std::move(runs), [&](const ChildRun& run) {
        const int level = std::stoi(run.args[1]);
        // A retry writes into the same report: found, taps, pickup and why are replaced, while the
        // time and the probes add up.
        LevelReport& report = reports[level];
        report.level = level;
        const auto line = LastJsonLine(run.output);
        // A child that crashed or stopped early counts as not found, with its exit status and
        // error tail as the reason, so one bad child does not end the run for the other levels.
        if (!line || !line->contains("found")) {
            report.found = false;
            report.why = fmt::format("the search ended with status {}: {}", run.exitCode, run.errorTail);
        } else {
            report.found = line->value("found", false);
            report.taps = line->value("taps", std::vector<double>{});
            // Whether the offer was taken is read from the child's own arguments, not from its
            // answer. The proof and the stored solution must repeat the choice, since the taps
            // were found with it.
            report.pickup = report.found &&
                            std::find(run.args.begin(), run.args.end(), "--take-pickup") != run.args.end();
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

// Proves each find (LevelProof.h), one child per level: as found, each tap moved by the slack either way,
// and every tap off at once in seeded draws, of which JOINT_WIN_SHARE must win.
void Prove(ProcessPool& pool, std::map<int, LevelReport>& reports, const SimOptions& options) {
    std::vector<ChildRun> runs;
    for (auto& [level, report] : reports) {
        // Levels already proven are passed over, so calling Prove after each search round does not
        // repeat their proofs.
        if (report.found && !report.proven) {
            ChildRun run{{"--prove-level", std::to_string(level), "--taps", FormatTaps(report.taps), "--seed",
                          std::to_string(options.seed)}};
            const std::vector<std::string> chain = ChainArgs(level, options);
            run.args.insert(run.args.end(), chain.begin(), chain.end());
            if (report.pickup) {
                run.args.push_back("--take-pickup");
            }
            runs.push_back(std::move(run));
        }
    }
    // Results are matched to their reports by the level in args[1], not by their place in the
    // list.
    for (const ChildRun& run : pool.RunAll(std::move(runs))) {
        LevelReport& report = reports[std::stoi(run.args[1])];
        const auto line = LastJsonLine(run.output);
        if (!line || !line->contains("won")) {
            report.why = line && line->contains("error")
                             ? line->value("error", std::string())
                             : fmt::format("the proof ended with status {}: {}", run.exitCode, run.errorTail);
            // Without a verdict the report stays unproven, and the reason is the child's own error
            // text if it gave one, otherwise its exit status.
            continue;
        }
        report.wins = line->value("won", false);
        report.kicks = line->value("kicks", 0);
        report.gameSeconds = line->value("time", 0.0);
        report.why = line->value("why", std::string());
        report.draws = line->value("draws", 0);
        report.drawsWon = line->value("drawsWon", 0);
        // The taps must win as found, no moved tap may lose, and the child must have given no
        // reason against them. A missing movedLost counts as one loss, so an incomplete answer
        // cannot pass as a proof.
        const bool steady =
            line->value("won", false) && line->value("movedLost", 1) == 0 && report.why.empty();
        // Zero draws never pass, since without this test 0 >= 0 would hold. With a share of 0.5,
        // for example, 100 wins in 200 draws would pass and 99 would not.
        const bool person = report.draws > 0 && report.drawsWon >= JOINT_WIN_SHARE * report.draws;
        // This reason is written only when the draws alone failed; otherwise the one from the
        // child stays.
        if (steady && !person) {
            report.why = fmt::format("only {} of {} draws with every tap off at once win", report.drawsWon,
                                     report.draws);
        }
        report.proven = steady && person;
    }
}

// Proves the stored taps of each level again, as a find is proven; returns the levels they no longer prove,
// which are searched afresh. A level whose rooms changed is searched again this way without being named.
// Stored taps that still win without proving the level go into `winning`, with what their proof measured.
std::vector<int> KeepStoredProofs(ProcessPool& pool, std::map<int, LevelReport>& reports,
                                  const std::vector<int>& levels, const SolutionsFile& file,
                                  const SimOptions& options, std::map<int, LevelReport>& winning) {
    // A level with no stored taps gets no found mark here, so Prove skips it and the loop below
    // lists it as unsolved.
    for (const int level : levels) {
        if (const auto stored = file.levels.find(level); stored != file.levels.end()) {
            LevelReport& report = reports[level];
            report.level = level;
            report.found = true;
            report.taps = stored->second.taps;
            report.pickup = stored->second.pickup;
        }
    }
    Prove(pool, reports, options);
    std::vector<int> unsolved;
    for (const int level : levels) {
        LevelReport& report = reports[level];
        if (report.proven) {
            fmt::print("level {:3}: the stored taps still prove it\n", level);
        } else {
            if (report.wins) {
                // Copied before the reset below, because the caller may need these taps and their
                // measured rate if the new search proves nothing better.
                winning[level] = report;
            }
            // Clears the stored taps and the failed proof's numbers, so the new search starts from
            // an empty report and the next Prove does not try the old taps again.
            report = LevelReport{};
            unsolved.push_back(level);
        }
    }
    std::fflush(stdout);
    return unsolved;
}

// The share of joint draws won, from 0 to 1; a level that had no draws gives 0 instead of a
// division by zero.
double JointRate(const LevelReport& report) {
    return report.draws > 0 ? static_cast<double>(report.drawsWon) / report.draws : 0.0;
}

// The joint proof's win rate over each ten levels: the lowest, the mean and the highest.
void PrintRatesByDecade(const std::map<int, LevelReport>& reports) {
    std::map<int, std::vector<double>> decades;
    for (const auto& [level, report] : reports) {
        if (report.draws > 0) {
            // Integer division makes the group: level 23 goes to decade 2, printed as 20-29. A
            // decade exists only once it has a rate, so the minimum and maximum below always have
            // an element to point at.
            decades[level / 10].push_back(JointRate(report));
        }
    }
    if (decades.empty()) {
        return;
    }
    fmt::print("\nlevels   draws won with every tap off at once: lowest  mean  highest\n");
    for (const auto& [decade, rates] : decades) {
        double sum = 0;
        for (const double rate : rates) {
            sum += rate;
        }
        fmt::print("{:3}-{:<3}  {:38.0f} %  {:3.0f} %  {:5.0f} %\n", decade * 10, decade * 10 + 9,
                   100.0 * *std::min_element(rates.begin(), rates.end()), 100.0 * sum / rates.size(),
                   100.0 * *std::max_element(rates.begin(), rates.end()));
    }
}

// Prints a row per level, the rates by decade, the reasons for levels without a proof, and the
// total. A level whose stored taps were kept shows as NO and is not counted as proven, though its
// kicks and rate are those of the stored taps.
void PrintTable(const std::map<int, LevelReport>& reports, double seconds, int jobs) {
    fmt::print("\nlevel  winnable  kicks  game s  all off  search s  probes\n");
    int proven = 0;
    for (const auto& [level, report] : reports) {
        proven += report.proven ? 1 : 0;
        fmt::print("{:5}  {:8}  {:5}  {:6.1f}  {:5.0f} %  {:8.1f}  {:6}\n", level,
                   report.proven ? "yes" : "NO", report.kicks, report.gameSeconds, 100.0 * JointRate(report),
                   report.searchSeconds, report.probes);
    }
    PrintRatesByDecade(reports);
    for (const auto& [level, report] : reports) {
        if (!report.proven) {
            fmt::print("level {} has no proof{}: {}{}\n", level,
                       report.room.empty() ? "" : " (room " + report.room + ")", report.why,
                       report.keptStored ? "; its stored taps still win and stay in the file" : "");
        }
    }
    fmt::print("{} of {} levels proven in {:.1f} s on {} processes at once\n", proven, reports.size(),
               seconds, jobs);
}

// Children fork from one booted world of this process instead of each booting a fresh program.
void StartChildrenWarm(ProcessPool& pool, std::uint64_t seed) {
    // The level is only a placeholder: Boot starts none, and each child starts its own. The seed
    // matters, since the booted world already carries it, so it must be the one the children are
    // given.
    auto session = std::make_unique<LevelSession>(-1, seed);
    session->Boot();
    // Checked after the boot, so that threads the boot itself started are counted. Returning here
    // drops the session and leaves the pool without a warm start.
    if (ThreadCount() != 1) {
        return; // a fork would lose the other threads: every child boots afresh
    }
    KeepBootedSession(std::move(session));
    PrepareForChildren();
    pool.SetWarmStart(RunChildArgs);
}

// Searches the levels and proves the finds. Second tries: a find its proof breaks is searched again with the
// drift of all earlier taps at once required; a level the search could not find, without the check from a
// bottle set aside. Last, a level still not found is searched taking the triple-jump pickup's offer.
void SearchAndProve(ProcessPool& pool, std::map<int, LevelReport>& reports, const std::vector<int>& levels,
                    const SimOptions& options) {
    // Each round hands on through found and proven. A level found here whose proof fails goes to
    // the accumulated search; if that finds nothing, it goes on to the pickup search as well.
    Search(pool, reports, Jobs(levels, "largest", false), options);
    Prove(pool, reports, options);
    std::vector<SearchJob> retries;
    // Proven levels match neither branch and are left alone from here on.
    for (const int level : levels) {
        LevelReport& report = reports[level];
        if (report.found && !report.proven) {
            fmt::print("level {:3}: proof failed ({}); searching again against the accumulated drift\n",
                       level, report.why);
            // The rejected taps no longer count as a find; the retry decides anew.
            report.found = false;
            retries.push_back({level, "accumulated", false});
        } else if (!report.found) {
            fmt::print("level {:3}: not found; searching again without following the drift\n", level);
            retries.push_back({level, "none", false});
        }
    }
    Search(pool, reports, retries, options);
    Prove(pool, reports, options);
    // Only levels with no find at all come here. One that was found again but failed its second
    // proof keeps those taps and the reason, and is not tried with the pickup.
    std::vector<SearchJob> pickups;
    for (const int level : levels) {
        LevelReport& report = reports[level];
        if (!report.found) {
            fmt::print("level {:3}: not found; searching again taking the triple-jump pickup\n", level);
            pickups.push_back({level, "largest", true});
        }
    }
    Search(pool, reports, pickups, options);
    Prove(pool, reports, options);
}

// --verify --chain: each chain searched and proven as a level would be, nothing written.
int RunChainVerifier(const SimOptions& options) {
    const auto started = std::chrono::steady_clock::now();
    ProcessPool pool(options.jobs > 0 ? options.jobs : ProcessPool::CoreCount());
    StartChildrenWarm(pool, options.seed);
    std::vector<int> levels;
    for (std::size_t i = 0; i < options.chains.size(); ++i) {
        // The chain's index serves as its level number, which is how ChainArgs finds the rooms
        // again.
        levels.push_back(static_cast<int>(i));
    }
    std::map<int, LevelReport> reports;
    SearchAndProve(pool, reports, levels, options);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    PrintTable(reports, seconds, pool.Jobs());
    for (const auto& [level, report] : reports) {
        const std::vector<std::string> chain = ChainArgs(level, options);
        fmt::print("chain {} (level {}, position {}): {}, {} of {} draws with every tap off at once win "
                   "({:.0f} %), {} kicks, {:.1f} game s, taps {}{}\n",
                   chain[1], level, options.chainPos, report.proven ? "proven" : "NOT proven",
                   report.drawsWon, report.draws, 100.0 * JointRate(report), report.kicks, report.gameSeconds,
                   report.taps.empty() ? "none" : FormatTaps(report.taps),
                   report.pickup ? " with --take-pickup (the triple-jump pickup's offer taken)" : "");
    }
    std::fflush(stdout);
    const bool allProven =
        std::all_of(reports.begin(), reports.end(), [](const auto& e) { return e.second.proven; });
    return allProven ? 0 : 1;
}

} // namespace

// Returns 0 only if each asked level ends proven. A level whose stored taps were merely kept still
// makes it 1, as do an unreadable table, an empty range and a failed write.
int RunLevelVerifier(const SimOptions& options) {
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
    if (!options.chains.empty()) {
        return RunChainVerifier(options);
    }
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
        // The file has one seed for all its levels, so this also drops the solutions of levels
        // outside the asked range.
        file.levels.clear(); // proofs under another seed prove nothing for this one
    }
    file.seed = options.seed;

    ProcessPool pool(options.jobs > 0 ? options.jobs : ProcessPool::CoreCount());
    StartChildrenWarm(pool, options.seed);
    std::map<int, LevelReport> reports;
    std::map<int, LevelReport> winning;
    // Stored taps go first because a proof that still holds spares the level its search; only the
    // levels returned here are searched.
    const std::vector<int> unsolved = KeepStoredProofs(pool, reports, levels, file, options, winning);
    SearchAndProve(pool, reports, unsolved, options);

    for (auto& [level, report] : reports) {
        // Each verified level is taken out and put back only with taps worth storing. With the
        // same seed, a run over levels 10 to 19 leaves the others in the file as they were.
        file.levels.erase(level);
        if (!report.proven && winning.count(level) != 0) {
            // Taps that still win stay, their rate saying they do not prove the level: a replay check keeps
            // guarding the level, and the next verification starts from them.
            const std::string why =
                winning[level].why + (report.why.empty() ? "" : "; searched again: " + report.why);
            report = winning[level];
            report.keptStored = true;
            report.why = why;
        }
        if (report.proven || report.keptStored) {
            file.levels[level] = {report.taps, report.kicks, report.gameSeconds, JointRate(report),
                                  report.pickup};
        }
    }
    bool changed = false;
    if (!WriteSolutionsIfChanged(path, file, changed, error)) {
        fmt::print(stderr, "upright-sim: {}\n", error);
        return 1;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    PrintTable(reports, seconds, pool.Jobs());
    if (pool.ColdStarts() > 0) {
        fmt::print("{} children could not start warm and booted afresh\n", pool.ColdStarts());
    }
    fmt::print("{} {}\n", changed ? "solutions written to" : "nothing changed in", path.string());
    const bool allProven =
        std::all_of(reports.begin(), reports.end(), [](const auto& e) { return e.second.proven; });
    return allProven ? 0 : 1;
}

// Replays the stored taps as they are, without moving any, so it is a much shorter check than a
// proof. A loss, a crash or a stored level that the table lacks gives 1; a level of the table
// without a solution is only counted.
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
        // The seed comes from the file, not from the options, because the taps were proven under
        // it.
        runs.push_back(ChildRun{ReplayArgs(level, solution, file->seed)});
    }
    ProcessPool pool(options.jobs > 0 ? options.jobs : ProcessPool::CoreCount());
    // Each replay still starts its level from a freshly booted world, a copy of this one's boot.
    StartChildrenWarm(pool, file->seed);
    // Taken now because the list is moved into the pool on the next line.
    const std::size_t replays = runs.size();
    pool.RunAll(std::move(runs), [&](const ChildRun& run) {
        const auto line = LastJsonLine(run.output);
        // An answer without a result reads as "?", and no answer at all as a crash; both differ
        // from "won" and so count as failures.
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
