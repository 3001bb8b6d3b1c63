// Material documents as JSON, with a texture resolver that answers some paths and not others.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "fuzz/FuzzSupport.h"

UPRIGHT_FUZZ_SETUP() {
    engine::Material::SetTextureResolver([](const std::string& path) {
        return path.size() % 2 == 0 ? std::make_shared<engine::Texture>(2, 2) : nullptr;
    });
}

UPRIGHT_FUZZ_TARGET(input) {
    const std::string text(input.text);
    const auto material = engine::Material::FromJson(text, "fuzz.mat");
    if (material) {
        (void)material->IsTransparent();
        upright::fuzz::Expect(!material->texture || !material->texturePath.empty(),
                              "a material's texture comes from its path");
    }
}
