#pragma once

namespace engine {

// Registers the render asset kinds with AssetLoaderRegistry: Texture from "png", "jpg", "jpeg";
// Material from "json" and "mat" (see Material.h for its JSON), their textures through Resources unless
// another resolver was set; SpriteAtlas from "atlas.json" and "json" (see SpriteAtlas.h). Safe to call
// more than once.
void RegisterRenderAssetLoaders();

} // namespace engine
