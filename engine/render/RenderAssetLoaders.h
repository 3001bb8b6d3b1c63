#pragma once

namespace engine {

// Registers the render asset kinds with AssetLoaderRegistry: Texture from "png", "jpg", "jpeg";
// Material from "json" and "mat" (see Material.h for its JSON). Safe to call more than once.
void RegisterRenderAssetLoaders();

} // namespace engine
