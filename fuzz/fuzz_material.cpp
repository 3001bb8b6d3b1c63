// Material documents as JSON, with a texture resolver that answers some paths and not others.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    upright::fuzz::QuietLog();
    // Path length decides the answer, so one input always behaves the same: "ab.png" has 6
    // characters and gets a 2 x 2 texture, "a.png" has 5 and gets null.
    engine::Material::SetTextureResolver([](const std::string& path) {
        return path.size() % 2 == 0 ? std::make_shared<engine::Texture>(2, 2) : nullptr;
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto material = engine::Material::FromJson(text, "fuzz.mat");
    if (material) {
        (void)material->IsTransparent();
        // The resolver would answer an empty path too, as its length 0 is even, so this catches a
        // lookup made without a path.
        upright::fuzz::Expect(!material->texture || !material->texturePath.empty(),
                              "a material's texture comes from its path");
    }
    return 0;
}
