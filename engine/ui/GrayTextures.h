#pragma once
#include <memory>

namespace engine {

class Texture;

// Grayscale copies of textures for graphics drawn gray (disabled controls, locked map positions). A copy
// is made on first use and again when the source's pixels change; it goes when the source does.
std::shared_ptr<Texture> GrayTextureOf(const std::shared_ptr<Texture>& source);

} // namespace engine
