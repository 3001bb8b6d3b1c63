// The committed proofs: what is written reads back the same, and a damaged file is refused, never half-read.
#include "apps/upright-sim/SolutionsFile.h"

#include <chrono>
#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <limits>

#include "tests/support/TestSupport.h"

namespace upright::sim::test {
namespace {

// The stream is a temporary, so the file is flushed and closed when the statement ends and the
// ReadSolutions that follows sees the whole text. Opening it truncates, so each case fully
// replaces the text of the one before.
void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path) << text;
}

TEST(SolutionsFileTest, WrittenSolutionsReadBackOneLinePerLevel) {
    engine::test::TempDir folder;
    SolutionsFile file;
    file.seed = 7;
    // The initializers fill taps, kicks, gameSeconds, jointRate and pickup in that order; levels
    // 12 and 2 leave out the last two and keep their defaults. The levels are added as 12, 2, 40
    // because text order would put "12" before "2", so the order of lines in the file shows
    // whether the keys were sorted as numbers.
    file.levels[12] = {{0.24, 1.5, 1.72}, 3, 4.5};
    file.levels[2] = {{0.3}, 1, 1.25};
    file.levels[40] = {{0.24, 1.08, 1.86}, 3, 3.9, 1.0, true};
    // The folder "nested" does not exist yet, so the write succeeds only if it creates the missing
    // parent.
    const auto path = folder.Path() / "nested" / "solutions.json";
    std::string error;
    ASSERT_TRUE(WriteSolutions(path, file, error)) << error;

    const auto back = ReadSolutions(path, error);
    ASSERT_TRUE(back.has_value()) << error;
    EXPECT_EQ(back->seed, 7u);
    ASSERT_EQ(back->levels.size(), 3u);
    // The doubles are compared exactly, so the written text must keep enough digits to give back
    // the same values.
    EXPECT_EQ(back->levels.at(12).taps, (std::vector<double>{0.24, 1.5, 1.72}));
    EXPECT_FALSE(back->levels.at(12).pickup) << "the pickup is declined unless the file says otherwise";
    EXPECT_TRUE(back->levels.at(40).pickup) << "taps that take the pickup replay taking it";
    EXPECT_EQ(back->levels.at(12).kicks, 3);
    EXPECT_DOUBLE_EQ(back->levels.at(2).gameSeconds, 1.25);

    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    // Three header lines, three levels and two closing lines make 8, which puts the levels at
    // indexes 3 to 5. This must be an ASSERT, since the checks below index into the vector.
    ASSERT_EQ(lines.size(), 8u) << "three lines of header, a line per level, two closing lines";
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test that also fixes the indent.
    EXPECT_EQ(lines[3].rfind("  \"2\":", 0), 0u) << "levels in numeric order: " << lines[3];
    EXPECT_EQ(lines[4].rfind("  \"12\":", 0), 0u) << lines[4];
    EXPECT_EQ(lines[4].find("pickup"), std::string::npos) << "a declined pickup is not written: " << lines[4];
    EXPECT_NE(lines[5].find("\"pickup\":true"), std::string::npos) << lines[5];
    // The new text goes through a file named after the target plus ".tmp"; a successful write must
    // not leave it behind.
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".tmp"));
}

TEST(SolutionsFileTest, DamagedFilesAreRefusedWithTheirName) {
    engine::test::TempDir folder;
    const auto path = folder.Path() / "solutions.json";
    // The last three entries are a tap before time zero, taps given as text instead of an array,
    // and an entry with no taps at all.
    const char* damaged[] = {
        "{",                                                                        // not JSON
        R"({"levels": {}})",                                                        // no seed
        R"({"seed": 0, "levels": {"x": {"taps": [1], "kicks": 1, "time": 1}}})",    // key not a level
        R"({"seed": 0, "levels": {"3": {"taps": [2, 1], "kicks": 2, "time": 3}}})", // taps out of order
        R"({"seed": 0, "levels": {"3": {"taps": [-1], "kicks": 1, "time": 3}}})",
        R"({"seed": 0, "levels": {"3": {"taps": "0.5", "kicks": 1, "time": 3}}})",
        R"({"seed": 0, "levels": {"3": {"kicks": 1, "time": 3}}})",
    };
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        WriteText(path, text);
        // A fresh string for each text, so a message left by an earlier refusal cannot satisfy the
        // check below.
        std::string error;
        EXPECT_FALSE(ReadSolutions(path, error).has_value());
        EXPECT_NE(error.find("solutions.json"), std::string::npos) << error;
    }
    // A missing file is a failure with a message, not an empty set of solutions.
    std::string error;
    EXPECT_FALSE(ReadSolutions(folder.Path() / "missing.json", error).has_value());
    EXPECT_FALSE(error.empty());
}

TEST(SolutionsFileTest, AFailedWriteLeavesTheOldFile) {
    engine::test::TempDir folder;
    const auto path = folder.Path() / "solutions.json";
    SolutionsFile file;
    file.levels[0] = {{0.5}, 1, 1};
    std::string error;
    ASSERT_TRUE(WriteSolutions(path, file, error)) << error;
    // The temporary file's place is taken by a folder, so the new text cannot be written.
    std::filesystem::create_directory(path.string() + ".tmp");
    // The refused write would have held two levels, so finding one level afterwards shows that the
    // first file is still whole.
    file.levels[1] = {{0.7}, 1, 1};
    EXPECT_FALSE(WriteSolutions(path, file, error));
    const auto back = ReadSolutions(path, error);
    ASSERT_TRUE(back.has_value()) << error;
    EXPECT_EQ(back->levels.size(), 1u);
}

TEST(SolutionsFileTest, NumbersOutOfRangeAreRefusedWithTheFileAndEntryNamed) {
    engine::test::TempDir folder;
    const auto path = folder.Path() / "solutions.json";
    struct Case {
        // Both fields are raw JSON text pasted into the document, which lets a case hold a quoted
        // seed or a number that no C++ integer could carry.
        const char* seed;
        const char* entry;
        const char* named; // the entry the error names
    };
    // A valid entry for the seed cases, so that the seed alone can cause the refusal.
    const char* fine = R"({"taps": [0.5], "kicks": 1, "time": 2})";
    // Several values would look valid after a careless conversion: 18446744073709551616 is 2^64,
    // one past the largest 64-bit seed; 4294967297 is 2^32 + 1 and would be cut to 1 in 32 bits;
    // 2.7 would be cut to 2. The pickup of 1 is a number where a boolean is expected.
    for (const Case& c :
         {Case{"18446744073709551616", fine, "seed"}, Case{"-1", fine, "seed"}, Case{"1.5", fine, "seed"},
          Case{"\"7\"", fine, "seed"},
          Case{"0", R"({"taps": [0.5], "kicks": 1e30, "time": 2})", "level 3: kicks"},
          Case{"0", R"({"taps": [0.5], "kicks": 2.7, "time": 2})", "level 3: kicks"},
          Case{"0", R"({"taps": [0.5], "kicks": -1, "time": 2})", "level 3: kicks"},
          Case{"0", R"({"taps": [0.5], "kicks": 4294967297, "time": 2})", "level 3: kicks"},
          Case{"0", R"({"taps": [0.5], "kicks": 1, "time": -2})", "level 3: time"},
          Case{"0", R"({"taps": [0.5, null], "kicks": 1, "time": 2})", "level 3: tap"},
          Case{"0", R"({"taps": [0.5], "kicks": 1, "time": 2, "rate": 1.5})", "level 3: rate"},
          Case{"0", R"({"taps": [0.5], "kicks": 1, "time": 2, "pickup": 1})", "level 3: pickup"}}) {
        // The seed -1 with the valid entry gives {"seed": -1, "levels": {"3": {"taps": [0.5],
        // "kicks": 1, "time": 2}}}, so entry errors are expected to name level 3.
        const std::string text =
            std::string(R"({"seed": )") + c.seed + R"(, "levels": {"3": )" + c.entry + "}}";
        SCOPED_TRACE(text);
        WriteText(path, text);
        std::string error;
        EXPECT_FALSE(ReadSolutions(path, error).has_value());
        EXPECT_NE(error.find("solutions.json: "), std::string::npos) << error;
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
    }
    // The other side of the bound: 2^64 - 1 must be read as an integer, because a double would
    // round it up to 2^64.
    WriteText(path,
              R"({"seed": 18446744073709551615, "levels": {"3": {"taps": [0.5], "kicks": 1, "time": 2}}})");
    std::string error;
    const auto largest = ReadSolutions(path, error);
    ASSERT_TRUE(largest.has_value()) << error;
    EXPECT_EQ(largest->seed, 18446744073709551615u) << "the largest seed reads";
}

TEST(SolutionsFileTest, WhatCannotBeReadBackIsNeverWritten) {
    engine::test::TempDir folder;
    const auto path = folder.Path() / "solutions.json";
    SolutionsFile good;
    good.levels[0] = {{0.5}, 1, 1, 0.9};
    std::string error;
    ASSERT_TRUE(WriteSolutions(path, good, error)) << error;
    struct Case {
        const char* what;
        Solution solution;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // 1.7e308 is itself a finite double, as the largest is about 1.8e308, so testing the given
    // taps for infinity would not be enough to catch the first case.
    for (const Case& c : {Case{"a tap that rounds to infinity", {{0.5, 1.7e308}, 2, 1, 1}},
                          Case{"a tap of infinity", {{inf}, 1, 1, 1}},
                          Case{"a time that is not a number", {{0.5}, 1, std::nan(""), 1}},
                          Case{"a negative kick count", {{0.5}, -3, 1, 1}}}) {
        SCOPED_TRACE(c.what);
        // Each case starts from the good file and adds only level 7, so the refusal can come from
        // nothing else, and level 7 on disk would mean the bad text got through.
        SolutionsFile bad = good;
        bad.levels[7] = c.solution;
        EXPECT_FALSE(WriteSolutions(path, bad, error));
        EXPECT_NE(error.find("would not read back"), std::string::npos) << error;
        const auto back = ReadSolutions(path, error);
        ASSERT_TRUE(back.has_value()) << error;
        EXPECT_EQ(back->levels.count(7), 0u) << "the old file stands";
        EXPECT_EQ(back->levels.count(0), 1u);
    }
}

TEST(SolutionsFileTest, AnUnchangedFileIsNotWrittenAgain) {
    engine::test::TempDir folder;
    const auto path = folder.Path() / "solutions.json";
    SolutionsFile file;
    file.levels[4] = {{0.24, 1.1}, 2, 3.2, 0.975};
    // Starts false so that the first call has to set it; the second call finds it true and has to
    // clear it.
    bool changed = false;
    std::string error;
    ASSERT_TRUE(WriteSolutionsIfChanged(path, file, changed, error)) << error;
    EXPECT_TRUE(changed) << "a missing file is written";
    // The file is dated an hour back so that a rewrite would show as a clearly newer time, even
    // where file times are coarse.
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    std::filesystem::last_write_time(path, old);
    ASSERT_TRUE(WriteSolutionsIfChanged(path, file, changed, error)) << error;
    EXPECT_FALSE(changed);
    EXPECT_EQ(std::filesystem::last_write_time(path), old) << "the same proofs leave the file alone";
    // Taps, kicks and time stay the same, so the comparison must take in the rate as well to
    // notice 0.975 becoming 0.95.
    file.levels[4].jointRate = 0.95;
    ASSERT_TRUE(WriteSolutionsIfChanged(path, file, changed, error)) << error;
    EXPECT_TRUE(changed) << "a changed rate is a change";
    const auto back = ReadSolutions(path, error);
    ASSERT_TRUE(back.has_value()) << error;
    EXPECT_DOUBLE_EQ(back->levels.at(4).jointRate, 0.95);
}

} // namespace
} // namespace upright::sim::test
