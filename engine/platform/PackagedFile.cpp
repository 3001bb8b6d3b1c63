/*
 * Reads whole files and tests for their presence through SDL streams, and vets relative paths by
 * their text alone. ReadText builds on ReadBytes, so both fail in the same cases. The path check
 * is separate: the readers do not call it, so a caller holding an outside path has to ask first.
 */
#include "engine/platform/PackagedFile.h"

#include <SDL_rwops.h>

namespace engine {

std::optional<std::vector<unsigned char>> PackagedFile::ReadBytes(const std::string& file) {
    SDL_RWops* stream = SDL_RWFromFile(file.c_str(), "rb");
    if (stream == nullptr) {
        return std::nullopt;
    }
    std::vector<unsigned char> bytes;
    const Sint64 size = SDL_RWsize(stream);
    // A size of zero also takes the other branch, where an empty file gives an empty vector rather
    // than nullopt.
    if (size > 0) {
        bytes.resize(static_cast<std::size_t>(size));
        std::size_t total = 0;
        // One read may return fewer bytes than asked, so it repeats until the size is met;
        // stopping short counts as failure.
        while (total < bytes.size()) {
            const std::size_t got = SDL_RWread(stream, bytes.data() + total, 1, bytes.size() - total);
            if (got == 0) {
                break;
            }
            total += got;
        }
        if (total != bytes.size()) {
            SDL_RWclose(stream);
            return std::nullopt;
        }
    } else {
        // Size unknown (some streams do not tell): read until the end.
        unsigned char buffer[4096];
        std::size_t got = 0;
        while ((got = SDL_RWread(stream, buffer, 1, sizeof buffer)) > 0) {
            bytes.insert(bytes.end(), buffer, buffer + got);
        }
    }
    SDL_RWclose(stream);
    return bytes;
}

std::optional<std::string> PackagedFile::ReadText(const std::string& file) {
    auto bytes = ReadBytes(file);
    if (!bytes) {
        return std::nullopt;
    }
    std::string text(bytes->begin(), bytes->end());
    // A UTF-8 byte order mark is not part of the text.
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.erase(0, 3);
    }
    return text;
}

bool PackagedFile::Exists(const std::string& file) {
    SDL_RWops* stream = SDL_RWFromFile(file.c_str(), "rb");
    if (stream == nullptr) {
        return false;
    }
    SDL_RWclose(stream);
    return true;
}

bool PackagedFile::IsSafeRelativePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find(':') != std::string_view::npos || path.find('\0') != std::string_view::npos) {
        return false;
    }
    std::size_t start = 0;
    // The <= lets the piece after a final slash be checked too: "a/b/" yields "a", "b" and "", and
    // is refused, while "a/b" ends with start at 4, past its size of 3.
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view segment = path.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..") {
            return false;
        }
        start = end + 1;
    }
    return true;
}

} // namespace engine
