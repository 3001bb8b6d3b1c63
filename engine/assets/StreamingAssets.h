#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/ResourceRequest.h"
#include "engine/assets/TextAsset.h"

namespace engine {

// Files shipped beside the resources in the streaming-assets folder (Paths' assets/StreamingAssets), by
// relative path with extension ("Table/Level.csv"). Read through SDL's file streams like every packaged
// file. The readers pass failures to the caller (nothing is logged here).
class StreamingAssets {
public:
    // The full path of a file, for readers that need one; empty for an unsafe relative path.
    static std::string FilePath(std::string_view relativePath);
    // The file's bytes, or nothing when it is missing, unreadable or the path leaves the folder.
    static std::optional<std::vector<unsigned char>> ReadBytes(std::string_view relativePath);
    // The file as text (a UTF-8 byte order mark dropped).
    static std::optional<std::string> ReadText(std::string_view relativePath);
    // Reads on the asset worker; the request's asset is a TextAsset, or nullptr when the file is missing.
    static ResourceRequest<TextAsset> ReadTextAsync(std::string_view relativePath);
};

} // namespace engine
