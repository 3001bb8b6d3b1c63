/*
 * Supplies grey copies of textures, made on first request and cached by texture id. A copy is
 * reused until its source's version changes, and dropped on a later lookup once the source is
 * gone.
 */
#include "engine/ui/GrayTextures.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {
namespace {

struct GrayCopy {
    // Weak, so the cache does not keep the source alive.
    std::weak_ptr<Texture> source;
    std::uint64_t version = 0;
    std::shared_ptr<Texture> gray;
};

std::unordered_map<std::uint64_t, GrayCopy>& Cache() {
    static std::unordered_map<std::uint64_t, GrayCopy> cache;
    return cache;
}

std::shared_ptr<Texture> MakeGray(const Texture& source) {
    std::vector<std::uint8_t> pixels = source.Pixels();
    for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) {
        // The weights sum to 1000 and the 500 rounds to nearest: pure red gives (76245 + 500) /
        // 1000 = 76. Alpha stays as it is.
        const auto luma = static_cast<std::uint8_t>(
            (299 * pixels[i] + 587 * pixels[i + 1] + 114 * pixels[i + 2] + 500) / 1000);
        pixels[i] = pixels[i + 1] = pixels[i + 2] = luma;
    }
    auto gray = std::make_shared<Texture>(source.Width(), source.Height(), std::move(pixels));
    gray->SetFilter(source.Filter());
    gray->SetWrap(source.Wrap());
    return gray;
}

} // namespace

std::shared_ptr<Texture> GrayTextureOf(const std::shared_ptr<Texture>& source) {
    // White stays white: plain and text graphics need no copy, their colour is in the vertices.
    if (!source || source == Texture::White()) {
        return source;
    }
    auto& cache = Cache();
    std::erase_if(cache, [](const auto& entry) { return entry.second.source.expired(); });
    GrayCopy& copy = cache[source->Id()];
    // A new cache entry has no copy yet, so it is filled here too.
    if (!copy.gray || copy.version != source->Version()) {
        copy.source = source;
        copy.version = source->Version();
        copy.gray = MakeGray(*source);
    }
    return copy.gray;
}

} // namespace engine
