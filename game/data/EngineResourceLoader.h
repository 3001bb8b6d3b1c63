#pragma once
#include <optional>

#include "game/data/IResourceLoader.h"

namespace upright {

// Loads through the engine's Resources. A path is untyped in the game, so it takes the first registered
// asset type that has a file there (templates before plain texts for .json).
class EngineResourceLoader : public IResourceLoader {
public:
    std::shared_ptr<engine::Asset> Load(std::string_view path) override;
    std::shared_ptr<engine::Asset> Load(std::type_index type, std::string_view path) override;
    std::shared_ptr<engine::ResourceRequestState> LoadAsync(std::string_view path) override;

    // The asset type whose file the path names, or nothing when none does.
    static std::optional<std::type_index> TypeAt(std::string_view path);
};

} // namespace upright
