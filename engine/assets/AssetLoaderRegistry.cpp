#include "engine/assets/AssetLoaderRegistry.h"

#include <mutex>

namespace engine {
namespace {
std::mutex g_Mutex;
std::vector<AssetLoaderRegistry::Entry>& Entries() {
    static std::vector<AssetLoaderRegistry::Entry> entries;
    return entries;
}
} // namespace

void AssetLoaderRegistry::Register(std::type_index type, std::vector<std::string> extensions,
                                   AssetLoadFunction load) {
    std::lock_guard lock(g_Mutex);
    for (auto& entry : Entries()) {
        if (entry.type == type && entry.extensions == extensions) {
            entry.load = std::move(load);
            return;
        }
    }
    Entries().push_back({type, std::move(extensions), std::move(load)});
}

std::vector<AssetLoaderRegistry::Entry> AssetLoaderRegistry::ForType(std::type_index type) {
    std::lock_guard lock(g_Mutex);
    std::vector<Entry> found;
    for (const auto& entry : Entries()) {
        if (entry.type == type) {
            found.push_back(entry);
        }
    }
    return found;
}

const std::vector<AssetLoaderRegistry::Entry>& AssetLoaderRegistry::All() {
    return Entries();
}

} // namespace engine
