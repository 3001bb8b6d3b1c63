// The command line's tap times and level ranges: what a person types must read back exactly, and anything
// else must be refused with a reason, never half-read.
#include "apps/upright-sim/SimOptions.h"

#include <gtest/gtest.h>

namespace upright::sim::test {
namespace {

// Times may repeat but not fall, and 0 is the lowest. An empty text is a valid list with no taps,
// whereas an empty item between or after commas is refused.
TEST(SimOptionsTest, TapsReadInOrderAndRefuseWhatIsNotATime) {
    struct Case {
        const char* text;
        bool ok;
        std::vector<double> taps;
    };
    const Case cases[] = {
        {"", true, {}},        {"0.5", true, {0.5}}, {"0,1.25,1.25,3", true, {0, 1.25, 1.25, 3}},
        {"1,0.5", false, {}},                       // out of order
        {"-0.1", false, {}},                        // before the level starts
        {"0.5,,1", false, {}},                      // an empty item
        {"0.5,", false, {}},                        // a trailing comma
        {"1e400", false, {}},                       // not a finite number
        {"nan", false, {}},    {"0.5s", false, {}}, // trailing text
        {"0.5 ,1", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The 42 is there to be replaced: a parser that appended to the list would fail even the
        // empty text, which must leave no taps.
        std::vector<double> taps{42};
        std::string error;
        EXPECT_EQ(ParseTaps(c.text, taps, error), c.ok) << error;
        if (c.ok) {
            EXPECT_EQ(taps, c.taps);
        } else {
            EXPECT_FALSE(error.empty()) << "a refused tap list says why";
        }
    }
}

// Whole seconds are written without a decimal point, as in "3", and the other times without
// padding zeros.
TEST(SimOptionsTest, FormattedTapsReadBackToTheSameTimes) {
    const std::vector<double> taps{0.24, 0.94, 2.1, 3, 12.345};
    EXPECT_EQ(FormatTaps(taps), "0.24,0.94,2.1,3,12.345");
    std::vector<double> back;
    std::string error;
    ASSERT_TRUE(ParseTaps(FormatTaps(taps), back, error)) << error;
    // Compared exactly, with no tolerance, so the formatter may not round a digit away from these
    // times.
    EXPECT_EQ(back, taps);
}

TEST(SimOptionsTest, LevelRanges) {
    struct Case {
        const char* text;
        bool ok;
        std::vector<int> in;
        std::vector<int> out;
    };
    // The out column holds the neighbours of each range, so an end that is off by one shows up:
    // "3,7-9,20" must take 7 and 9 but neither 6 nor 10.
    const Case cases[] = {
        {"0-199", true, {0, 199}, {200}},
        {"7", true, {7}, {6, 8}},
        {"5-5", true, {5}, {4, 6}},
        {"3,7-9,20", true, {3, 7, 9, 20}, {4, 6, 10, 19, 21}},
        {"9-3", false, {}, {}},
        {"-3", false, {}, {}},
        {"a-b", false, {}, {}},
        {"1-", false, {}, {}},
        {"", false, {}, {}},
        {"3,", false, {}, {}},
        {"3,,4", false, {}, {}},
        {"3,5-1", false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Starts with the range 40 to 41 to show what a refused text leaves behind. In "3,5-1" the
        // first item is good and the second is not, and still 3 must not have been added.
        LevelSelection levels{{{40, 41}}};
        std::string error;
        EXPECT_EQ(ParseLevels(c.text, levels, error), c.ok);
        if (!c.ok) {
            EXPECT_FALSE(error.empty());
            EXPECT_TRUE(levels.Contains(40) && !levels.Contains(3)) << "a refused list leaves the selection";
            continue;
        }
        for (const int level : c.in) {
            EXPECT_TRUE(levels.Contains(level)) << level;
        }
        for (const int level : c.out) {
            EXPECT_FALSE(levels.Contains(level)) << level;
        }
    }
    EXPECT_TRUE(LevelSelection{}.Contains(123)) << "no range named: every level";
}

// Semicolons separate the rooms. Blanks around a name are dropped, but one inside it stays, as
// "Room_Shelf (1)" needs.
TEST(SimOptionsTest, ChainsNameRoomTemplatesAndNothingElse) {
    struct Case {
        const char* text;
        bool ok;
        std::vector<std::string> rooms;
    };
    const Case cases[] = {
        {"Room_Kitchen2", true, {"Room_Kitchen2"}},
        {"Room_Living; Room_Kitchen ;Room_Finish", true, {"Room_Living", "Room_Kitchen", "Room_Finish"}},
        {"Room_Shelf (1)", true, {"Room_Shelf (1)"}},
        {"", false, {}},
        {"Room_A;;Room_B", false, {}},     // an empty item
        {"Room_A;", false, {}},            // a trailing semicolon
        {"../Bottle/Bottle1", false, {}},  // another folder's template
        {"Room_A;/etc/passwd", false, {}}, // a path
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The entry must be gone after an accepted chain and still be alone after a refused one,
        // so both replacing and leaving the list are covered.
        std::vector<std::string> rooms{"kept"};
        std::string error;
        EXPECT_EQ(ParseChain(c.text, rooms, error), c.ok) << error;
        if (c.ok) {
            EXPECT_EQ(rooms, c.rooms);
        } else {
            EXPECT_FALSE(error.empty()) << "a refused chain says why";
            EXPECT_EQ(rooms, std::vector<std::string>{"kept"}) << "a refused chain is not half-read";
        }
    }
}

TEST(SimOptionsTest, ModesFollowTheOptionsGiven) {
    struct Case {
        std::vector<std::string> args;
        SimMode mode;
    };
    // The pairs show which option decides: --frames alone stays a boot, --level with --taps is a
    // replay, with or without a chain, and --verify takes either levels or chains. Position 10 is
    // accepted here, and 11 is refused in the next test.
    const Case cases[] = {
        {{}, SimMode::Boot},
        {{"--frames", "5"}, SimMode::Boot},
        {{"--level", "3", "--taps", "0.5,1"}, SimMode::Replay},
        {{"--verify", "--levels", "0-9"}, SimMode::Verify},
        {{"--search-level", "4"}, SimMode::Search},
        {{"--verify", "--chain", "Room_A;Room_B", "--chain", "Room_C", "--pos", "10"}, SimMode::Verify},
        {{"--level", "0", "--chain", "Room_A", "--taps", "0.5"}, SimMode::Replay},
        {{"--check-solutions"}, SimMode::CheckSolutions},
        {{"--room", "Room_Kitchen", "--shot", "k.png"}, SimMode::RoomShot},
    };
    for (const Case& c : cases) {
        std::vector<std::string> words{"upright-sim"};
        words.insert(words.end(), c.args.begin(), c.args.end());
        // The pointers lead into the strings of words, so they are gathered only once words is
        // complete. Adding a word later could move the strings and leave them dangling.
        std::vector<char*> argv;
        for (std::string& word : words) {
            argv.push_back(word.data());
        }
        SimOptions options;
        int exitCode = -1;
        // Ends the test at the first line that doesn't parse, as the mode of half-filled options
        // would say nothing.
        ASSERT_TRUE(ParseSimOptions(static_cast<int>(argv.size()), argv.data(), options, exitCode));
        EXPECT_EQ(ModeOf(options), c.mode) << words.size();
    }
}

TEST(SimOptionsTest, UsageErrorsStopWithStatusTwo) {
    // Several lines are made of options that are valid elsewhere, so it is the combination that
    // gets refused: "--pos 3" lacks its chain, and "--chain Room_A" lacks a mode.
    const std::vector<std::vector<std::string>> lines = {
        {"--taps", "0.5"},                 // taps without a level
        {"--level", "2", "--taps", "2,1"}, // taps out of order
        {"--room", "Room_Kitchen"},        // a room without a picture file
        {"--verify", "--levels", "10-2"},
        {"--verify", "--chain", "Room_A", "--pos", "11"}, // no such level position
        {"--verify", "--pos", "3"},                       // a position without a chain
        {"--chain", "Room_A"},                            // a chain with nothing to do
        {"--level", "0", "--chain", "A", "--chain", "B"}, // a play plays one chain
    };
    for (const auto& line : lines) {
        std::vector<std::string> words{"upright-sim"};
        words.insert(words.end(), line.begin(), line.end());
        std::vector<char*> argv;
        for (std::string& word : words) {
            argv.push_back(word.data());
        }
        SimOptions options;
        // Starts at -1, so the 2 expected below can only have been written by the parser.
        int exitCode = -1;
        EXPECT_FALSE(ParseSimOptions(static_cast<int>(argv.size()), argv.data(), options, exitCode))
            << line[0];
        EXPECT_EQ(exitCode, 2);
    }
}

} // namespace
} // namespace upright::sim::test
