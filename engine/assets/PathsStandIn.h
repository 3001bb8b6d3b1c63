#pragma once
// Temporary stand-in for engine/platform/Paths until it lands on main; same operations, same defaults.
#include <filesystem>

namespace engine {

class PathsStandIn {
public:
    static void SetAssetsRoot(const std::filesystem::path& root);
    static std::filesystem::path AssetsRoot();
    static std::filesystem::path ResourcesPath() { return AssetsRoot() / "Resources"; }
    static std::filesystem::path StreamingAssetsPath() { return AssetsRoot() / "StreamingAssets"; }
};

} // namespace engine
