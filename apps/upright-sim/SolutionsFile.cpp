/*
 * Converts between the solutions JSON and a map from level number to solution, and works out which
 * file to use. Reading is all or nothing: one bad entry rejects the whole file with a message.
 * Writing lays out the outer object by hand and lets the JSON library print each level's entry,
 * with times rounded to milliseconds, then swaps the finished file into place.
 */
#include "apps/upright-sim/SolutionsFile.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "apps/upright-sim/SimOptions.h"

namespace upright::sim {
namespace {

// Taps are on a 10 ms grid; writing them rounded keeps the file free of float noise.
double Rounded(double value) {
    // For example 1.23456 becomes 1234.56, then 1235, then 1.235.
    return std::round(value * 1000.0) / 1000.0;
}

} // namespace

std::optional<SolutionsFile> ReadSolutions(const std::filesystem::path& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path.string();
        return std::nullopt;
    }
    // Syntax errors, missing keys, wrong types, keys that std::stoi refuses and the throws below
    // all end in the one catch, so a half-read file is never returned.
    try {
        const nlohmann::json document = nlohmann::json::parse(in);
        SolutionsFile file;
        file.seed = document.at("seed").get<std::uint64_t>();
        for (const auto& [key, entry] : document.at("levels").items()) {
            std::size_t used = 0;
            const int level = std::stoi(key, &used);
            // std::stoi stops at the first character that is no digit: "12a" gives 12 with used at
            // 2 of 3 characters, and is rejected here.
            if (used != key.size() || level < 0) {
                throw std::invalid_argument("level key \"" + key + "\" is not a level number");
            }
            Solution solution;
            solution.taps = entry.at("taps").get<std::vector<double>>();
            solution.kicks = entry.at("kicks").get<int>();
            solution.gameSeconds = entry.at("time").get<double>();
            for (std::size_t i = 0; i < solution.taps.size(); ++i) {
                if (!std::isfinite(solution.taps[i]) || solution.taps[i] < 0 ||
                    (i > 0 && solution.taps[i] < solution.taps[i - 1])) {
                    throw std::invalid_argument("level " + key + ": taps must be times in order");
                }
            }
            file.levels[level] = std::move(solution);
        }
        return file;
    } catch (const std::exception& failure) {
        error = path.string() + ": " + failure.what();
        return std::nullopt;
    }
}

bool WriteSolutions(const std::filesystem::path& path, const SolutionsFile& file, std::string& error) {
    // One line per level, so a diff names the levels whose proof changed.
    std::string text = "{\n \"seed\": " + std::to_string(file.seed) + ",\n \"levels\": {";
    bool first = true;
    for (const auto& [level, solution] : file.levels) {
        nlohmann::ordered_json taps = nlohmann::ordered_json::array();
        for (const double tap : solution.taps) {
            taps.push_back(Rounded(tap));
        }
        // The ordered type prints the keys as listed here, where the plain one would sort them by
        // name.
        const nlohmann::ordered_json entry = {
            {"taps", taps}, {"kicks", solution.kicks}, {"time", Rounded(solution.gameSeconds)}};
        // The comma goes in front of every entry but the first, so none trails the last one, and
        // an empty map still gives valid JSON.
        text += (first ? "\n  \"" : ",\n  \"") + std::to_string(level) + "\": " + entry.dump();
        first = false;
    }
    text += "\n }\n}\n";
    std::error_code ignored;
    // A failure here needs no report of its own: without the directory, the temporary file below
    // cannot be opened and that is reported.
    std::filesystem::create_directories(path.parent_path(), ignored);
    const std::filesystem::path temporary = path.string() + ".tmp";
    {
        // The block closes the stream before the rename.
        std::ofstream out(temporary);
        out << text;
        // Catches a failed open too, since the stream then stays in its failed state through the
        // write and the flush.
        if (!out.flush()) {
            error = "cannot write " + temporary.string();
            return false;
        }
    }
    std::error_code failure;
    // The temporary file lies beside its target, so the rename stays within one directory.
    std::filesystem::rename(temporary, path, failure);
    if (failure) {
        error = "cannot replace " + path.string() + ": " + failure.message();
        return false;
    }
    return true;
}

std::filesystem::path SolutionsPath(const std::string& option) {
    if (!option.empty()) {
        return option;
    }
    return std::filesystem::path(UPRIGHT_SOURCE_DIR) / DEFAULT_SOLUTIONS_FILE;
}

} // namespace upright::sim
