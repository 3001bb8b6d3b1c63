#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace upright::sim {

// One proven level: the taps that win it and what playing them takes.
struct Solution {
    std::vector<double> taps;
    int kicks = 0;
    double gameSeconds = 0;
};

// The committed proofs: a JSON object {"seed": 0, "levels": {"0": {"taps": [...], "kicks": 3, "time": 7.2}}}
// with levels in numeric order, so a diff shows which levels changed.
struct SolutionsFile {
    std::uint64_t seed = 0;
    std::map<int, Solution> levels;
};

// Reads the file; nothing (with the error) when it is missing or malformed.
std::optional<SolutionsFile> ReadSolutions(const std::filesystem::path& path, std::string& error);
// Writes the file whole (through a temporary file, so a failed write leaves the old one); false when it
// fails.
bool WriteSolutions(const std::filesystem::path& path, const SolutionsFile& file, std::string& error);
// The solutions file the options name, or the committed one in the source tree.
std::filesystem::path SolutionsPath(const std::string& option);

} // namespace upright::sim
