/*
 * Turns the command line into a SimOptions and picks the mode to run from it. CLI11 checks the
 * values of single flags while it parses; taps, levels and chains land in local strings first and
 * then go through their own parsers, after which the rules between flags are checked. The first
 * broken rule prints one line, sets exit code 2 and ends the parse. Negative defaults such as
 * level -1 mean that a flag was not given, and ModeOf depends on that. ModeOf and WallClockStart
 * only read the options, so they belong after a successful parse.
 */
#include "apps/upright-sim/SimOptions.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fmt/format.h>
#include <limits>

#include "engine/core/Clock.h"
#include "game/gameplay/Config.h"

namespace upright::sim {
namespace {

// Succeeds only when the number uses up the whole text: "1.5s" stops at the s and is refused, and
// so are an empty text and one with a leading space. "inf" and "nan" do parse, so callers test for
// a finite value themselves.
bool ParseNumber(std::string_view text, double& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// Whole text or nothing, as in ParseNumber; a value too large for an int comes back as an error
// instead of wrapping.
bool ParseInt(std::string_view text, int& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

} // namespace

// Empty text is a valid list of no taps. On failure taps holds the items read before the bad one,
// so callers must not use it then.
bool ParseTaps(const std::string& text, std::vector<double>& taps, std::string& error) {
    taps.clear();
    if (text.empty()) {
        return true;
    }
    std::size_t start = 0;
    // The test is <= so that a trailing comma is caught: for "1," the second round starts at 2,
    // the size of the text, finds an empty item and refuses it. After a last item without a comma,
    // start is one past the size and the loop ends.
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string_view item(text.data() + start, comma - start);
        double value = 0;
        if (!ParseNumber(item, value) || !std::isfinite(value) || value < 0) {
            error = fmt::format("tap \"{}\" is not a time in seconds (a number, 0 or more)", item);
            return false;
        }
        // Equal times pass; only a step backwards is refused, so "1,1" reads and "1,0.5" does not.
        if (!taps.empty() && value < taps.back()) {
            error = fmt::format("tap {} comes before the tap {} in front of it; give taps in order", item,
                                FormatTaps({taps.back()}));
            return false;
        }
        taps.push_back(value);
        start = comma + 1;
    }
    return true;
}

// Collects into a local list, so rooms is untouched when a name is refused. Empty text fails too,
// because its single item has no name.
bool ParseChain(const std::string& text, std::vector<std::string>& rooms, std::string& error) {
    std::vector<std::string> parsed;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t semicolon = std::min(text.find(';', start), text.size());
        std::string name = text.substr(start, semicolon - start);
        // Spaces around a name are cut and those inside it are kept. For a name of spaces only,
        // the first erase removes everything and the second gets npos + 1, which is 0, so the
        // result is empty and is refused below.
        name.erase(0, name.find_first_not_of(' '));
        name.erase(name.find_last_not_of(' ') + 1);
        // The character is taken as unsigned because isalnum is undefined for negative values,
        // which bytes above 127 can be in a plain char. Leaving out '/' and '.' is what keeps a
        // name from becoming a path.
        const bool plain = std::all_of(name.begin(), name.end(), [](unsigned char c) {
            return std::isalnum(c) != 0 || c == '_' || c == '-' || c == ' ' || c == '(' || c == ')';
        });
        if (name.empty() || !plain) {
            error = fmt::format("chain \"{}\": \"{}\" is not a room template name (like Room_Kitchen2)", text,
                                name);
            return false;
        }
        parsed.push_back(std::move(name));
        start = semicolon + 1;
    }
    rooms = std::move(parsed);
    return true;
}

// Like ParseChain, writes levels only on success. Empty text is an error here, so ParseSimOptions
// skips the call when --levels was not given and the selection stays without ranges, which covers
// every level.
bool ParseLevels(const std::string& text, LevelSelection& levels, std::string& error) {
    LevelSelection parsed;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string_view item = std::string_view(text).substr(start, comma - start);
        const std::size_t dash = item.find('-');
        const std::string_view a = item.substr(0, dash);
        // A single level becomes a range of one: "3,7-9" gives 3 to 3 and 7 to 9. Only the first
        // dash splits, so "1-2-3" leaves "2-3" as the end and fails in ParseInt, while "-5" fails
        // on its empty start.
        const std::string_view b = dash == std::string_view::npos ? a : item.substr(dash + 1);
        int first = 0;
        int last = 0;
        if (!ParseInt(a, first) || !ParseInt(b, last) || first < 0 || last < first) {
            error = fmt::format(
                "levels \"{}\" is not a range like 0-199, a level like 7 or a list like 3,7-9", text);
            return false;
        }
        parsed.ranges.emplace_back(first, last);
        // The end is tested before start moves on, so the text "3," goes round once more and is
        // refused for its empty last item.
        if (comma == text.size()) {
            break;
        }
        start = comma + 1;
    }
    levels = std::move(parsed);
    return true;
}

std::string FormatTaps(const std::vector<double>& taps) {
    std::string text;
    for (const double tap : taps) {
        if (!text.empty()) {
            text += ',';
        }
        std::string item = fmt::format("{:.3f}", tap);
        // The decimal point stops this loop, so zeros of the whole part survive: "2.500" becomes
        // "2.5", and "10.000" becomes "10." and then "10".
        while (item.back() == '0') {
            item.pop_back();
        }
        if (item.back() == '.') {
            item.pop_back();
        }
        text += item;
    }
    return text;
}

// CLI11 writes through references into options and the locals below, so a flag that is not given
// leaves its default in place. After a false return options may be partly filled and must not be
// run.
bool ParseSimOptions(int argc, char** argv, SimOptions& options, int& exitCode) {
    CLI::App app{
        "Upright headless runner: runs the game on a virtual clock without a window.\n"
        "  upright-sim [--frames N | --seconds S]       boot and run\n"
        "  upright-sim --level N --taps T1,T2 [--seed S] play a level, one JSON line per physics step\n"
        "  upright-sim --verify [--levels A-B,C]        find and prove a winning tap sequence per level\n"
        "  upright-sim --verify --chain \"A;B\" [--pos P] find and prove taps for a chain of rooms\n"
        "  upright-sim --check-solutions                replay every stored solution\n"
        "  upright-sim --room NAME --shot FILE.png [--room-at F]  picture of one room template\n"
        "  upright-sim --room NAME --props A,B --shot F picture of prop templates in a room\n"
        "  upright-sim --script \"tap Start; kick; wait 1.5\"  play through the screens"};
    app.add_option("--frames", options.frames, "Number of frames to run")
        ->check(CLI::Range(std::int64_t{0}, std::numeric_limits<std::int64_t>::max()));
    // A CLI11 validator accepts by returning an empty string and refuses by returning the message.
    // The check sees only values that were given, so the default of -1 is not refused.
    app.add_option("--seconds", options.seconds, "Seconds of virtual time to run")
        ->check(CLI::Validator(
            [](std::string& text) {
                double value = 0;
                return ParseNumber(text, value) && std::isfinite(value) && value >= 0
                           ? std::string()
                           : "seconds \"" + text + "\" is not a time (a number, 0 or more)";
            },
            "SECONDS>=0"));
    app.add_option("--log-file", options.logFile, "Also append the log to this file");
    app.add_option("--clock-offset-hours", options.clockOffsetHours,
                   "Start the virtual wall clock this many hours from now");
    app.add_option("--native-manager", options.nativeManager,
                   "Native interfaces the game talks to: android (the host), ios or debug")
        ->check(CLI::IsMember({"android", "ios", "debug"}));
    app.add_option("--low-memory-at-frame", options.lowMemoryFrame,
                   "Signal low memory after this many frames");

    // These strings must outlive app.parse, which fills them by reference; they are turned into
    // numbers only after it.
    std::string taps;
    std::string levels;
    app.add_option("--level", options.level, "Level to play (0-based)")->check(CLI::NonNegativeNumber);
    app.add_option("--taps", taps, "Tap times, game seconds after the level starts, comma-separated");
    app.add_option("--seed", options.seed, "Seed of every random draw");
    app.add_option("--settle-seconds", options.settleSeconds,
                   "A replay ends undecided this many game seconds after its last tap")
        ->check(CLI::PositiveNumber);
    app.add_flag("--result-only", options.resultOnly, "Print only the final result line");
    app.add_option("--joint-draw", options.jointDraw,
                   "Play the taps as a person times them, every tap off at once by this draw of the proof")
        ->check(CLI::NonNegativeNumber);
    app.add_flag(
        "--take-pickup", options.takePickup,
        "Take the triple-jump pickup's offer and watch its video, as a stored solution that needs the "
        "third kick in the air does");
    // An empty group keeps the option out of --help while it still parses, as for the other
    // internal flags below.
    app.add_flag("--warm-start", options.warmStart,
                 "Replay in a copy forked from a booted world, as the verifier's children start (internal)")
        ->group("");

    app.add_flag("--verify", options.verify,
                 "Prove every level: stored taps that still prove one stand, the other levels are searched "
                 "for a winning tap sequence and proven");
    app.add_option("--levels", levels,
                   "Levels to verify or check, A-B, N or a list like 3,7-9 (default: every level)");
    // Zero has to be allowed, since it is the value that asks for one job per core.
    app.add_option("--jobs", options.jobs, "Levels searched at once (default: one per core)")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--solutions", options.solutionsFile,
                   std::string("Solutions file (default: ") + DEFAULT_SOLUTIONS_FILE +
                       " in the source tree)");
    app.add_option("--search-budget", options.searchBudgetSeconds,
                   "Wall seconds a four-room level's search may take (longer levels get more in proportion)")
        ->check(CLI::PositiveNumber);
    app.add_option("--search-slack", options.searchSlack,
                   "Seconds each found tap must still work moved either way")
        ->check(CLI::Range(0.0, 0.5));
    app.add_option(
           "--search-drift", options.searchDrift,
           "How a find must hold from the bottle set aside by earlier taps: none, largest (as one moved "
           "tap leaves it) or accumulated (as all of them together may)")
        ->check(CLI::IsMember({"none", "largest", "accumulated"}));
    // Each value is one whole chain, still as text; ParseChain splits it at the semicolons after
    // the parse.
    std::vector<std::string> chains;
    app.add_option("--chain", chains,
                   "Room templates separated by ';', played as the level instead of the table's rooms: "
                   "with --verify searched and proven like a level (give it more than once for several "
                   "chains; nothing is written); with --level and --taps replayed");
    app.add_option("--pos", options.chainPos, "Level position of the --chain (a key of the level positions)");
    app.add_option("--search-level", options.searchLevel, "Search one level and print the result (internal)")
        ->check(CLI::NonNegativeNumber)
        ->group("");
    app.add_option("--prove-level", options.proveLevel,
                   "Prove one level's --taps and print the result (internal)")
        ->check(CLI::NonNegativeNumber)
        ->group("");
    app.add_flag("--check-solutions", options.checkSolutions,
                 "Replay every stored solution from a fresh start; fails when one no longer wins");

    app.add_option("--room", options.room, "Room template under Prefab/Room/ to picture");
    app.add_option("--shot", options.shot, "PNG file the room picture is written to");
    app.add_option("--room-at", options.roomAt,
                   "Where along the room the picture's camera stands, 0 (start) to 1 (end); the spawn point "
                   "when not given")
        ->check(CLI::Range(0.0, 1.0));
    app.add_option("--props", options.props,
                   "Prop templates under Prefab/Prop/ to stand in the pictured room")
        ->delimiter(',');
    app.add_option("--script", options.script,
                   "Play a script, a file or the steps themselves separated by ';': tap NAME, kick, "
                   "key escape|space|return, wait SECONDS, wait-for NAME [SECONDS]; exits 1 at a step "
                   "that cannot be done; the game's journal goes to the log");
    // --help arrives as a ParseError too: app.exit prints the help and returns 0, so a false
    // return with exit code 0 is not a failure.
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        exitCode = app.exit(error);
        return false;
    }

    std::string error;
    // The conditions run left to right and stop at the first failure, so error holds the message
    // of the one that failed. Each chain gets its own new entry in options.chains, which
    // ParseChain fills.
    if (!ParseTaps(taps, options.taps, error) ||
        (!levels.empty() && !ParseLevels(levels, options.levels, error)) ||
        !std::all_of(chains.begin(), chains.end(), [&](const std::string& text) {
            return ParseChain(text, options.chains.emplace_back(), error);
        })) {
        fmt::print(stderr, "upright-sim: {}\n", error);
        exitCode = 2;
        return false;
    }
    // Tested before the pairing of --room and --shot, so --props with only --shot gets this
    // message. Once a room is given, the next check asks for the picture file.
    if (!options.props.empty() && options.room.empty()) {
        fmt::print(stderr, "upright-sim: --props needs --room and --shot\n");
        exitCode = 2;
        return false;
    }
    // Both sides are turned into booleans, so != is true when exactly one of the two was given.
    if (!options.room.empty() != !options.shot.empty()) {
        fmt::print(stderr, "upright-sim: --room and --shot go together\n");
        exitCode = 2;
        return false;
    }
    // This runs even without --chain, so the default position 0 must stay a key of the table or
    // every command line would be refused.
    if (Config::LevelPosConfig().count(options.chainPos) == 0) {
        fmt::print(stderr, "upright-sim: level position {} is not one of the level positions\n",
                   options.chainPos);
        exitCode = 2;
        return false;
    }
    // Counts the flag instead of looking at the value, because --pos 0 equals the default.
    if (app.count("--pos") > 0 && options.chains.empty()) {
        fmt::print(stderr, "upright-sim: --pos needs --chain\n");
        exitCode = 2;
        return false;
    }
    // Without --verify just one chain is allowed, together with a level to play, search or prove.
    // Two chains with --level 3 fail on the count, and one chain alone fails because all three
    // levels are still -1.
    if (!options.chains.empty() && !options.verify &&
        (options.chains.size() > 1 ||
         (options.level < 0 && options.searchLevel < 0 && options.proveLevel < 0))) {
        fmt::print(stderr, "upright-sim: --chain needs --verify, or one --chain with --level and --taps\n");
        exitCode = 2;
        return false;
    }
    // Counting the flag also catches --taps with an empty text, which leaves options.taps as empty
    // as no flag at all.
    if (app.count("--taps") > 0 && options.level < 0 && options.proveLevel < 0) {
        fmt::print(stderr, "upright-sim: --taps needs --level\n");
        exitCode = 2;
        return false;
    }
    return true;
}

// The order decides when several flags are set. The two child modes come first, so they win over
// --verify, and --level comes near the end, so --verify with --level 3 verifies. Level tests use
// >= 0 because level 0 is a real level.
SimMode ModeOf(const SimOptions& options) {
    if (options.searchLevel >= 0) {
        return SimMode::Search;
    }
    if (options.proveLevel >= 0) {
        return SimMode::Prove;
    }
    if (options.verify) {
        return SimMode::Verify;
    }
    if (options.checkSolutions) {
        return SimMode::CheckSolutions;
    }
    if (!options.room.empty()) {
        return SimMode::RoomShot;
    }
    if (!options.script.empty()) {
        return SimMode::Script;
    }
    if (options.level >= 0) {
        return SimMode::Replay;
    }
    return SimMode::Boot;
}

std::int64_t WallClockStart(const SimOptions& options) {
    // The product is formed in double and cut to whole milliseconds last, so parts of an hour
    // count: 1.5 hours adds 5400000. A negative offset starts the clock in the past.
    return engine::SystemClock().UnixMilliseconds() +
           static_cast<std::int64_t>(options.clockOffsetHours * 3600.0 * 1000.0);
}

} // namespace upright::sim
