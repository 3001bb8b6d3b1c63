#include "game/data/EngineResourceLoader.h"

#include "engine/assets/AssetLoaderRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"

namespace upright {

std::optional<std::type_index> EngineResourceLoader::TypeAt(std::string_view path) {
    // Any call into Resources registers its built-in kinds (templates, texts) first; Asset itself has no
    // loader, so this one only does that.
    if (engine::Resources::Exists(typeid(engine::Asset), path)) {
        return std::type_index(typeid(engine::Asset));
    }
    // A ".json" may also read as a material; untyped requests of game code mean templates first.
    if (engine::Resources::Exists(typeid(engine::Template), path)) {
        return std::type_index(typeid(engine::Template));
    }
    const std::vector<engine::AssetLoaderRegistry::Entry> entries = engine::AssetLoaderRegistry::All();
    for (const auto& entry : entries) {
        if (engine::Resources::Exists(entry.type, path)) {
            return entry.type;
        }
    }
    return std::nullopt;
}

std::shared_ptr<engine::Asset> EngineResourceLoader::Load(std::string_view path) {
    const auto type = TypeAt(path);
    return type ? engine::Resources::Load(*type, path) : nullptr;
}

std::shared_ptr<engine::Asset> EngineResourceLoader::Load(std::type_index type, std::string_view path) {
    return engine::Resources::Load(type, path);
}

std::shared_ptr<engine::ResourceRequestState> EngineResourceLoader::LoadAsync(std::string_view path) {
    if (const auto type = TypeAt(path)) {
        return engine::Resources::LoadAsync(*type, path);
    }
    // Nothing there: a request that is already done, without an asset.
    auto request = std::make_shared<engine::ResourceRequestState>(typeid(engine::Asset), std::string(path));
    request->progress = 1.0f;
    request->done = true;
    return request;
}

} // namespace upright
