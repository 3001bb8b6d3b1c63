/*
 * Loads the proven taps per level from JSON and stores them again in a form that reads back the
 * same. Both readers hand a stream to Parse, where a failure of any entry is thrown and turned
 * into one error text, so a caller gets the complete file or nothing. Writing goes the other way
 * through SolutionsText, whose output is parsed again and compared before the disk is touched.
 * Values are rounded only on the way out, so a SolutionsFile in memory may hold finer numbers than
 * its text.
 */
#include "apps/upright-sim/SolutionsFile.h"

#include <cmath>
#include <fmt/format.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "apps/upright-sim/SimOptions.h"

namespace upright::sim {
namespace {

// More kicks than any level could take: a count beyond it is damage, not a proof.
constexpr std::int64_t MAX_KICKS = 100000;

// Taps are on a 10 ms grid; writing them rounded keeps the file free of float noise.
double Rounded(double value) {
    // A time of 1.2344 becomes 1234.4, then 1234, then 1.234. A huge time overflows to infinity in
    // the product, which JSON cannot hold; the read-back in WriteSolutions catches that.
    return std::round(value * 1000.0) / 1000.0;
}

// The exception does not leave this source: Parse catches it and puts the file's name in front, as
// in "name: level 7: taps must be a list of times".
[[noreturn]] void Refuse(const std::string& entry, const std::string& what) {
    throw std::invalid_argument(entry + ": " + what);
}

std::uint64_t ReadSeed(const nlohmann::json& value) {
    // Only a whole number within 64 bits: nlohmann reads a larger one as a float and a negative one as
    // signed.
    if (!value.is_number_unsigned()) {
        Refuse("seed", value.dump() + " is not a whole number from 0 to 2^64 - 1");
    }
    return value.get<std::uint64_t>();
}

int ReadKicks(const std::string& entry, const nlohmann::json& value) {
    // The type is tested first because get throws its own, less helpful error on a string. An
    // unsigned value above the signed range turns negative in the conversion and is refused by the
    // test below 0.
    if (!value.is_number_integer() || value.get<std::int64_t>() < 0 ||
        value.get<std::int64_t>() > MAX_KICKS) {
        Refuse(entry, "kicks " + value.dump() + " is not a count from 0 to " + std::to_string(MAX_KICKS));
    }
    // The cast cannot lose anything, since the value is at most MAX_KICKS here.
    return static_cast<int>(value.get<std::int64_t>());
}

// A max of HUGE_VAL means no upper limit; infinity itself is still refused by the finite test.
double ReadNumber(const std::string& entry, const char* what, const nlohmann::json& value, double max) {
    if (!value.is_number() || !std::isfinite(value.get<double>()) || value.get<double>() < 0 ||
        value.get<double>() > max) {
        Refuse(entry, fmt::format("{} {} is not a number from 0 to {}", what, value.dump(), max));
    }
    return value.get<double>();
}

std::optional<SolutionsFile> Parse(std::istream& in, const std::string& name, std::string& error) {
    // One handler serves broken JSON, a missing key from at, a key that stoi cannot read and the
    // refusals above, so new checks in here only need to throw.
    try {
        const nlohmann::json document = nlohmann::json::parse(in);
        SolutionsFile file;
        file.seed = ReadSeed(document.at("seed"));
        for (const auto& [key, entry] : document.at("levels").items()) {
            std::size_t used = 0;
            const int level = std::stoi(key, &used);
            // stoi stops quietly at the first character that is no digit: "7x" gives 7 with used
            // at 1, but the key has 2 characters, so it is refused.
            if (used != key.size() || level < 0) {
                throw std::invalid_argument("level key \"" + key + "\" is not a level number");
            }
            const std::string where = "level " + key;
            Solution solution;
            const nlohmann::json& taps = entry.at("taps");
            if (!taps.is_array()) {
                Refuse(where, "taps must be a list of times");
            }
            for (const nlohmann::json& tap : taps) {
                solution.taps.push_back(ReadNumber(where, "tap", tap, HUGE_VAL));
                // Compares the new tap with the one before it, so the order is checked while
                // reading; equal times are allowed.
                if (solution.taps.size() > 1 &&
                    solution.taps.back() < solution.taps[solution.taps.size() - 2]) {
                    Refuse(where, "taps must be times in order");
                }
            }
            solution.kicks = ReadKicks(where, entry.at("kicks"));
            solution.gameSeconds = ReadNumber(where, "time", entry.at("time"), HUGE_VAL);
            // rate and pickup may be absent and then keep their defaults, 0 and false; the other
            // keys are required.
            if (entry.contains("rate")) {
                solution.jointRate = ReadNumber(where, "rate", entry.at("rate"), 1.0);
            }
            if (entry.contains("pickup")) {
                if (!entry.at("pickup").is_boolean()) {
                    Refuse(where, "pickup must be true or false");
                }
                solution.pickup = entry.at("pickup").get<bool>();
            }
            // The map sorts by number, so level 10 follows level 9, although the JSON object hands
            // out "10" before "9".
            file.levels[level] = std::move(solution);
        }
        return file;
    } catch (const std::exception& failure) {
        error = name + ": " + failure.what();
        return std::nullopt;
    }
}

std::optional<std::string> ReadText(const std::filesystem::path& path) {
    // Opened as binary so that the comparison in WriteSolutionsIfChanged sees the exact bytes,
    // without line ending conversion.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The order of arguments matters: a is the proof in memory and gets rounded, b is what was read
// back and is compared as it is. With equal sizes, finding every level of a in b is enough to show
// that both hold the same levels.
bool SameProofs(const SolutionsFile& a, const SolutionsFile& b) {
    if (a.seed != b.seed || a.levels.size() != b.levels.size()) {
        return false;
    }
    for (const auto& [level, solution] : a.levels) {
        const auto other = b.levels.find(level);
        if (other == b.levels.end() || other->second.taps.size() != solution.taps.size() ||
            other->second.kicks != solution.kicks ||
            other->second.gameSeconds != Rounded(solution.gameSeconds) ||
            other->second.jointRate != Rounded(solution.jointRate) ||
            other->second.pickup != solution.pickup) {
            return false;
        }
        for (std::size_t i = 0; i < solution.taps.size(); ++i) {
            if (other->second.taps[i] != Rounded(solution.taps[i])) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

std::optional<SolutionsFile> ReadSolutions(const std::filesystem::path& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path.string();
        return std::nullopt;
    }
    return Parse(in, path.string(), error);
}

std::optional<SolutionsFile> ParseSolutions(const std::string& text, const std::string& name,
                                            std::string& error) {
    std::istringstream in(text);
    return Parse(in, name, error);
}

std::string SolutionsText(const SolutionsFile& file) {
    // One line per level, so a diff names the levels whose proof changed.
    std::string text = "{\n \"seed\": " + std::to_string(file.seed) + ",\n \"levels\": {";
    bool first = true;
    for (const auto& [level, solution] : file.levels) {
        // Made an array from the start because a default JSON value is null, and a level without
        // taps would then be refused by Parse.
        nlohmann::ordered_json taps = nlohmann::ordered_json::array();
        for (const double tap : solution.taps) {
            taps.push_back(Rounded(tap));
        }
        nlohmann::ordered_json entry = {{"taps", taps},
                                        {"kicks", solution.kicks},
                                        {"time", Rounded(solution.gameSeconds)},
                                        {"rate", Rounded(solution.jointRate)}};
        if (solution.pickup) {
            entry["pickup"] = true;
        }
        // The outer object is put together by hand because dump without arguments keeps an entry
        // on one line. The comma goes in front of every entry but the first, so none is left after
        // the last.
        text += (first ? "\n  \"" : ",\n  \"") + std::to_string(level) + "\": " + entry.dump();
        first = false;
    }
    text += "\n }\n}\n";
    return text;
}

bool WriteSolutions(const std::filesystem::path& path, const SolutionsFile& file, std::string& error) {
    const std::string text = SolutionsText(file);
    // What cannot be read back is never written: the next run would refuse the file and lose every proof.
    std::string unreadable;
    const auto back = ParseSolutions(text, path.string(), unreadable);
    if (!back || !SameProofs(file, *back)) {
        error = "refusing to write " + path.string() + ", it would not read back: " +
                (back ? std::string("a number does not survive the writing") : unreadable);
        return false;
    }
    // A failure here is ignored because opening the temporary file would then fail and report it.
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);
    // The temporary file lies beside the target, so the rename stays within one directory and
    // swaps the file in as a whole.
    const std::filesystem::path temporary = path.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary);
        out << text;
        // This also catches a file that could not be opened, since the stream is already in a
        // failed state. The block closes the stream before the rename.
        if (!out.flush()) {
            error = "cannot write " + temporary.string();
            return false;
        }
    }
    std::error_code failure;
    std::filesystem::rename(temporary, path, failure);
    if (failure) {
        error = "cannot replace " + path.string() + ": " + failure.message();
        return false;
    }
    return true;
}

bool WriteSolutionsIfChanged(const std::filesystem::path& path, const SolutionsFile& file, bool& changed,
                             std::string& error) {
    // A file that cannot be opened gives no text, which is unequal to any string, so it counts as
    // changed and is written.
    changed = ReadText(path) != SolutionsText(file);
    return !changed || WriteSolutions(path, file, error);
}

std::filesystem::path SolutionsPath(const std::string& option) {
    if (!option.empty()) {
        return option;
    }
    return std::filesystem::path(UPRIGHT_SOURCE_DIR) / DEFAULT_SOLUTIONS_FILE;
}

} // namespace upright::sim
