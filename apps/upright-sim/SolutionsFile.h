#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace upright::sim {

// One proven level: the taps that win it, what playing them takes, and the share of the joint proof's draws
// (every tap off at once) that won.
struct Solution {
    std::vector<double> taps;
    int kicks = 0;
    double gameSeconds = 0;
    double jointRate = 0;
    // The taps need the triple-jump pickup's third kick: its offer is taken and its video watched.
    bool pickup = false;
};

// The committed proofs: a JSON object
// {"seed": 0, "levels": {"0": {"taps": [...], "kicks": 3, "time": 7.2, "rate": 0.95}}}; a level whose taps
// take the triple-jump pickup's offer says so with "pickup": true (absent means declined). with levels in
// numeric order, so a diff shows which levels changed.
struct SolutionsFile {
    std::uint64_t seed = 0;
    std::map<int, Solution> levels;
};

// Reads the file; nothing (with the error, naming the file and the entry) when it is missing, malformed or
// holds a number out of its range (a seed that is not a whole number from 0 to 2^64 - 1, kicks that are
// not a whole count, a time or rate that is not a finite number in range).
std::optional<SolutionsFile> ReadSolutions(const std::filesystem::path& path, std::string& error);
// The same from text; name stands for the file in errors.
std::optional<SolutionsFile> ParseSolutions(const std::string& text, const std::string& name,
                                            std::string& error);
// The file's text: one line per level, numbers rounded to the millisecond.
std::string SolutionsText(const SolutionsFile& file);
// Writes the file whole (through a temporary file, so a failed write leaves the old one); false when it
// fails, or when the text would not read back as the same proofs (a time too large to write, say).
bool WriteSolutions(const std::filesystem::path& path, const SolutionsFile& file, std::string& error);
// WriteSolutions unless the file already holds exactly this text; changed says whether it wrote.
bool WriteSolutionsIfChanged(const std::filesystem::path& path, const SolutionsFile& file, bool& changed,
                             std::string& error);
// The solutions file the options name, or the committed one in the source tree.
std::filesystem::path SolutionsPath(const std::string& option);

} // namespace upright::sim
