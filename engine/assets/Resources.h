#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/assets/Asset.h"
#include "engine/assets/ResourceRequest.h"

namespace engine {

// Packaged resources under the resources folder (Paths' assets/Resources), addressed by path without
// extension: "Prefab/Room/Room_Empty" is Prefab/Room/Room_Empty.json for a Template. Each asset type loads
// through the loaders registered for it (AssetLoaderRegistry); templates and texts are registered here,
// textures, materials and clips by their modules. Loaded assets are shared by type and path while someone
// holds them; the cache here only finds them and owns nothing (the game's resource queue owns its assets).
class Resources {
public:
    // Loads at once; nullptr with a log line when nothing is there or the file is malformed.
    template <typename T> static std::shared_ptr<T> Load(std::string_view path) {
        return std::dynamic_pointer_cast<T>(Load(std::type_index(typeid(T)), path));
    }
    static std::shared_ptr<Asset> Load(std::type_index type, std::string_view path);

    // Reads and decodes on a background worker; poll the request on the main thread. Loaders therefore run
    // on the worker and must not touch main-thread-only state (GL: upload lazily on first use).
    template <typename T> static ResourceRequest<T> LoadAsync(std::string_view path) {
        return ResourceRequest<T>(LoadAsync(std::type_index(typeid(T)), path));
    }
    static std::shared_ptr<ResourceRequestState> LoadAsync(std::type_index type, std::string_view path);

    // Whether a file for this type exists at path (no loading, no log).
    template <typename T> static bool Exists(std::string_view path) {
        return Exists(std::type_index(typeid(T)), path);
    }
    static bool Exists(std::type_index type, std::string_view path);

    // Forgets the entries of assets nobody holds any more (their memory is already free).
    static void UnloadUnusedAssets();
    // Drops the whole cache (tests; a changed resources folder).
    static void ClearCache();
    // Waits until the worker has nothing queued (tests and shutdown; never in a frame).
    static void WaitForIdle();
};

} // namespace engine
