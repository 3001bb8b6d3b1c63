// Sprite atlas documents as JSON over a texture whose size the document's path picks.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Texture.h"
#include "fuzz/FuzzSupport.h"

namespace {

// "UI/Wide" is 256 x 64, "UI/Missing" does not exist, anything else is 64 x 64.
std::shared_ptr<engine::Texture> Resolve(const std::string& path) {
    if (path == "UI/Missing") {
        return nullptr;
    }
    return path == "UI/Wide" ? std::make_shared<engine::Texture>(256, 64)
                             : std::make_shared<engine::Texture>(64, 64);
}

} // namespace

UPRIGHT_FUZZ_TARGET(input) {
    const std::string text(input.text);
    // Resolve is called with the texture path the document names, so the input can reach a missing
    // texture and two different sizes.
    const auto atlas = engine::SpriteAtlas::FromJson(text, "fuzz.atlas", Resolve);
    // Being refused is a normal result for a broken document; the checks below hold only for an
    // atlas that was built.
    if (!atlas) {
        return;
    }
    const auto& texture = atlas->GetTexture();
    upright::fuzz::Expect(texture != nullptr, "an atlas has its texture");
    // Listing and lookup have to agree: a name from the list must not lead to a null sprite.
    for (const auto& name : atlas->SpriteNames()) {
        const auto sprite = atlas->GetSprite(name);
        upright::fuzz::Expect(sprite != nullptr, "every listed sprite is there");
        const engine::Rect& rect = sprite->rect;
        // On the 64 x 64 texture a sprite at x 40 may be 24 wide, ending at 64, but not 25. Empty
        // sprites pass.
        upright::fuzz::Expect(rect.x >= 0 && rect.y >= 0 && rect.width >= 0 && rect.height >= 0 &&
                                  rect.x + rect.width <= texture->Width() &&
                                  rect.y + rect.height <= texture->Height(),
                              "a sprite lies inside its texture");
        (void)sprite->UvRect();
    }
}
