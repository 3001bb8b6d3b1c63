/*
 * Resolves the assets folder under a lock, in this order: a root that was set, a non-empty
 * UPRIGHT_ASSETS variable, then assets under the source directory fixed at compile time.
 */
#include "engine/assets/PathsStandIn.h"

#include <cstdlib>
#include <mutex>

namespace engine {
namespace {
std::mutex g_Mutex;
std::filesystem::path g_Root;
} // namespace

void PathsStandIn::SetAssetsRoot(const std::filesystem::path& root) {
    std::lock_guard lock(g_Mutex);
    g_Root = root;
}

std::filesystem::path PathsStandIn::AssetsRoot() {
    std::lock_guard lock(g_Mutex);
    if (!g_Root.empty()) {
        return g_Root;
    }
    if (const char* env = std::getenv("UPRIGHT_ASSETS"); env != nullptr && *env != '\0') {
        return env;
    }
    return std::filesystem::path(UPRIGHT_SOURCE_DIR) / "assets";
}

} // namespace engine
