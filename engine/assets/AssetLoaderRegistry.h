#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/assets/Asset.h"

namespace engine {

// Turns the bytes of a packaged file into an asset. Returns nullptr (after logging why) on bad input.
using AssetLoadFunction = std::function<std::shared_ptr<Asset>(const std::vector<unsigned char>& bytes,
                                                               const std::string& resourcePath)>;

// Asset kinds register how they load, by C++ type and by file extension, so that modules above assets
// (render: textures and materials; audio: clips) add their kinds without assets knowing them.
class AssetLoaderRegistry {
public:
    struct Entry {
        std::type_index type;
        std::vector<std::string> extensions; // without the dot, lower case: "png", "wav"
        AssetLoadFunction load;
    };

    static void Register(std::type_index type, std::vector<std::string> extensions, AssetLoadFunction load);
    template <typename T> static void Register(std::vector<std::string> extensions, AssetLoadFunction load) {
        Register(std::type_index(typeid(T)), std::move(extensions), std::move(load));
    }
    // The loaders for a type, in registration order; empty when none registered.
    static std::vector<Entry> ForType(std::type_index type);
    static const std::vector<Entry>& All();
};

} // namespace engine
