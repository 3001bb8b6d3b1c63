#pragma once
#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "apps/upright-sim/ProofSettings.h"

namespace upright::sim {

// What one run of upright-sim was asked to do.
enum class SimMode {
    Boot,           // boot the game and run frames (--frames, --seconds)
    Replay,         // play one level with given taps (--level, --taps)
    Verify,         // search and prove every level (--verify)
    Search,         // one level's search, run by --verify in a child process (--search-level)
    Prove,          // one level's proof of given taps, run by --verify in a child process (--prove-level)
    CheckSolutions, // replay every stored solution (--check-solutions)
    RoomShot,       // render one room template to a picture (--room, --shot)
    Script,         // play a script of taps and waits through the screens (--script)
};

// The levels a verification or a solution check covers: every level when no range is named.
struct LevelSelection {
    std::vector<std::pair<int, int>> ranges; // inclusive

    bool Contains(int level) const {
        return ranges.empty() || std::any_of(ranges.begin(), ranges.end(), [level](const auto& range) {
                   return range.first <= level && level <= range.second;
               });
    }
};

struct SimOptions {
    // Boot run.
    std::int64_t frames = -1;
    double seconds = -1;
    std::string logFile;
    double clockOffsetHours = 0;
    std::string nativeManager = "android";
    std::int64_t lowMemoryFrame = -1;

    // One level: its number, the tap times (game seconds after the level starts) and the random seed.
    int level = -1;
    std::vector<double> taps;
    std::uint64_t seed = 0;
    // A replay stops undecided this many game seconds after the last tap.
    double settleSeconds = 6;
    // Print only the result line.
    bool resultOnly = false;
    // Play the taps as a person times them, every tap off by this seeded draw of the joint proof (TapPlan.h).
    int jointDraw = -1;
    // Take the triple-jump pickup's offer and watch its video (the flip limit is then 3 for a while); by
    // default it is declined.
    bool takePickup = false;
    // Play the replay in a copy forked from a booted world, as the verifier's children do: it must print
    // the same bytes as a fresh start.
    bool warmStart = false;

    // Verification.
    bool verify = false;
    LevelSelection levels;
    int jobs = 0; // 0: one per core
    std::string solutionsFile;
    double searchBudgetSeconds = SEARCH_BUDGET_SECONDS;
    double searchSlack = TAP_SLACK;      // how far each tap of a find must still work moved either way
    std::string searchDrift = "largest"; // how a find must hold from the bottle set aside by earlier taps
    int searchLevel = -1;
    int proveLevel = -1;
    // Chains of room templates played as levels instead of the level table's rooms (--chain "A;B", which
    // may be given more than once to verify several), laid out as the level builder lays out a level at
    // level position chainPos. A play or a child of the verifier plays one.
    std::vector<std::vector<std::string>> chains;
    int chainPos = 0;
    bool checkSolutions = false;

    // A play script: a file, or the steps themselves (PlayScript.h).
    std::string script;

    // Room picture, with prop templates (Prefab/Prop/NAME) standing in a row beside the bottle.
    std::string room;
    std::string shot;
    std::vector<std::string> props;
    double roomAt = -1; // where along the room the camera stands, 0 to 1; below 0 at the spawn point
};

// The virtual wall clock's start for a boot or script run: now, moved by --clock-offset-hours.
std::int64_t WallClockStart(const SimOptions& options);

// The committed proofs, relative to the source tree.
inline constexpr const char* DEFAULT_SOLUTIONS_FILE = "tools/verifier/solutions.json";

// Parses the command line. Returns true with the options filled, or false with exitCode set (0 after --help,
// 2 after a usage error, which is printed).
bool ParseSimOptions(int argc, char** argv, SimOptions& options, int& exitCode);

SimMode ModeOf(const SimOptions& options);

// "0.5,1.25,3" → {0.5, 1.25, 3}. Times must be finite, not negative and in order; otherwise the error says
// why.
bool ParseTaps(const std::string& text, std::vector<double>& taps, std::string& error);
// "Room_A;Room_B" → the room template names. A name is letters, digits, '_', '-', ' ', '(' and ')' only, so
// it names a template under Prefab/Room/ and no other path.
bool ParseChain(const std::string& text, std::vector<std::string>& rooms, std::string& error);
// "A-B", "N" or a comma-separated list of them → the levels named.
bool ParseLevels(const std::string& text, LevelSelection& levels, std::string& error);
// Taps as the command line takes them: shortest text that reads back to the same double.
std::string FormatTaps(const std::vector<double>& taps);

} // namespace upright::sim
