#pragma once
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Reads packaged files through SDL's file streams, which also read inside an Android APK, so nothing here
// assumes a plain file system. Thread-safe.
class PackagedFile {
public:
    // The whole file, or nothing when it cannot be opened or read.
    static std::optional<std::vector<unsigned char>> ReadBytes(const std::string& file);
    static std::optional<std::string> ReadText(const std::string& file);
    static bool Exists(const std::string& file);
    // Whether a relative path stays inside its folder: not empty, not absolute, no "." or ".." segments.
    static bool IsSafeRelativePath(std::string_view path);
};

} // namespace engine
