// Packaged picture bytes, decoded as a texture and, from a file, as a bitmap.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/platform/Bitmap.h"
#include "engine/render/Texture.h"
#include "fuzz/FuzzSupport.h"

UPRIGHT_FUZZ_TARGET(input) {
    const std::vector<unsigned char> bytes(input.bytes.begin(), input.bytes.end());
    // A null texture means the bytes were refused, which is acceptable; the size checks apply only
    // to a picture that decoded.
    if (const auto texture = engine::Texture::FromEncoded(bytes, "Texture/Fuzz")) {
        upright::fuzz::Expect(texture->Width() > 0 && texture->Height() > 0, "a decoded picture has a size");
        upright::fuzz::Expect(texture->Pixels().size() ==
                                  static_cast<std::size_t>(texture->Width()) * texture->Height() * 4,
                              "a texture holds width x height RGBA pixels");
    }

    // The name ends in .png whatever the bytes are, so the content may not match the extension.
    const auto file = upright::fuzz::ScratchDir() / "picture.png";
    upright::fuzz::WriteFile(file, input.text);
    const engine::Bitmap bitmap = engine::LoadBitmap(file.string());
    if (!bitmap.Empty()) {
        // The channel count is the bitmap's own, unlike the fixed 4 of a texture: 3 x 2 pixels
        // with 3 channels make 18 entries, with 4 channels 24.
        upright::fuzz::Expect(bitmap.pixels.size() ==
                                  static_cast<std::size_t>(bitmap.width) * bitmap.height * bitmap.channels,
                              "a bitmap holds width x height pixels");
    }
}
