/*
 * Keeps one process-wide list of loaders, each tying a C++ type and its file extensions to a
 * function that turns bytes into an asset. The list is built on first use with the template and
 * text loaders at its head; a later registration replaces an equal entry or goes to the end, so
 * lookups meet loaders in registration order.
 */
#include "engine/assets/AssetLoaderRegistry.h"

#include <mutex>

#include "engine/assets/Template.h"
#include "engine/assets/TextAsset.h"

namespace engine {
namespace {
std::mutex g_Mutex;
// Templates and texts come first, whatever registers during static initialisation, so that a lookup over
// All() meets them before other kinds that also read .json files.
std::vector<AssetLoaderRegistry::Entry> BuiltinKinds() {
    std::vector<AssetLoaderRegistry::Entry> kinds;
    kinds.push_back(
        {std::type_index(typeid(Template)), {"json"}, [](const auto& bytes, const std::string& path) {
             return std::static_pointer_cast<Asset>(
                 Template::Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                                 path + ".json"));
         }});
    kinds.push_back({std::type_index(typeid(TextAsset)),
                     {"txt", "json", "csv", "bytes"},
                     [](const auto& bytes, const std::string&) {
                         std::string text(bytes.begin(), bytes.end());
                         if (text.starts_with("\xEF\xBB\xBF")) {
                             // The three bytes are the UTF-8 byte order mark, dropped so that the
                             // text begins with its first real character.
                             text.erase(0, 3);
                         }
                         return std::static_pointer_cast<Asset>(std::make_shared<TextAsset>(std::move(text)));
                     }});
    return kinds;
}

std::vector<AssetLoaderRegistry::Entry>& Entries() {
    // Built inside the function, so a Register call during another file's static initialisation
    // still finds the built-in kinds in place.
    static std::vector<AssetLoaderRegistry::Entry> entries = BuiltinKinds();
    return entries;
}
} // namespace

void AssetLoaderRegistry::Register(std::type_index type, std::vector<std::string> extensions,
                                   AssetLoadFunction load) {
    std::lock_guard lock(g_Mutex);
    for (auto& entry : Entries()) {
        // Extensions compare as an ordered list: {"png", "jpg"} and {"jpg", "png"} make two
        // entries. A replaced loader keeps its position.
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
            // Copied, so the caller can run the loader after the lock is released, even if a
            // registration then reallocates the list.
            found.push_back(entry);
        }
    }
    return found;
}

const std::vector<AssetLoaderRegistry::Entry>& AssetLoaderRegistry::All() {
    return Entries();
}

} // namespace engine
