/*
 * Tells AssetLoaderRegistry how to turn a file's bytes into a texture, a material or a sprite
 * atlas, chosen by asset type and extension, and gives Material a way to fetch its textures by
 * path.
 */
#include "engine/render/RenderAssetLoaders.h"

#include <string>

#include "engine/assets/AssetLoaderRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteAtlas.h"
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
            // The iterator pair sets the string's length, so the bytes need no closing zero.
            return Material::FromJson(std::string(bytes.begin(), bytes.end()), path);
        });
    // Plain "json" is listed for Material too, so that extension alone does not tell which of the
    // two a file holds.
    AssetLoaderRegistry::Register<SpriteAtlas>(
        {"atlas.json", "json"},
        [](const std::vector<unsigned char>& bytes, const std::string& path) -> std::shared_ptr<Asset> {
            return SpriteAtlas::FromJson(std::string(bytes.begin(), bytes.end()), path);
        });
    // Materials name their textures by resource path.
    if (!Material::HasTextureResolver()) {
        Material::SetTextureResolver([](const std::string& path) { return Resources::Load<Texture>(path); });
    }
}

} // namespace engine
