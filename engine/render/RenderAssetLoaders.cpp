#include "engine/render/RenderAssetLoaders.h"

#include <string>

#include "engine/assets/AssetLoaderRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace engine {

void RegisterRenderAssetLoaders() {
    AssetLoaderRegistry::Register<Texture>(
        {"png", "jpg", "jpeg"},
        [](const std::vector<unsigned char>& bytes, const std::string& path) -> std::shared_ptr<Asset> {
            return Texture::FromEncoded(bytes, path);
        });
    AssetLoaderRegistry::Register<Material>(
        {"json", "mat"},
        [](const std::vector<unsigned char>& bytes, const std::string& path) -> std::shared_ptr<Asset> {
            return Material::FromJson(std::string(bytes.begin(), bytes.end()), path);
        });
}

} // namespace engine
