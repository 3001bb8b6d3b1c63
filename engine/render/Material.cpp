/*
 * Builds materials from JSON text, starting from the class defaults and overwriting just the
 * members that are present. FromJson walks the members once, and the first unknown or badly typed
 * one drops the half-filled material and returns null. Textures come through one process-wide
 * resolver, which has to be set before parsing for a texture path to become a texture.
 */
#include "engine/render/Material.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/render/RichText.h"

namespace engine {
namespace {
// A static inside a function is built on first use, so the resolver can be set even while other
// files' globals are still being initialised.
Material::TextureResolver& Resolver() {
    static Material::TextureResolver resolver;
    return resolver;
}

// A colour as "#RRGGBB[AA]" or [r, g, b, a?] in 0..1.
bool ReadColor(const nlohmann::json& value, Color& color) {
    if (value.is_string()) {
        return ParseHexColor(value.get<std::string>(), color);
    }
    if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
        for (const auto& channel : value) {
            if (!channel.is_number()) {
                return false;
            }
        }
        // Channels are taken as given, without clamping to 0..1. [1, 0.5, 0] has no fourth value
        // and gets alpha 1.
        color = Color(value[0].get<float>(), value[1].get<float>(), value[2].get<float>(),
                      value.size() == 4 ? value[3].get<float>() : 1.0f);
        return true;
    }
    return false;
}
} // namespace

void Material::SetTextureResolver(TextureResolver resolver) {
    Resolver() = std::move(resolver);
}

bool Material::HasTextureResolver() {
    return static_cast<bool>(Resolver());
}

std::shared_ptr<Material> Material::FromJson(const std::string& text, const std::string& name) {
    // With exceptions turned off, broken text yields a discarded value, which the next check
    // catches.
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        Log::Error("Material " + name + ": not a JSON object: " + text.substr(0, 200));
        return nullptr;
    }
    auto material = std::make_shared<Material>();
    material->SetPath(name);
    // The member name must exist in the document, since indexing a const JSON object does not add
    // missing keys. The loop below passes only keys it is visiting.
    const auto fail = [&](const std::string& member) {
        Log::Error("Material " + name + ": bad value for \"" + member + "\": " + document[member].dump());
        return nullptr;
    };
    for (const auto& [key, value] : document.items()) {
        if (key == "color") {
            if (!ReadColor(value, material->color)) {
                return fail(key);
            }
        } else if (key == "emissive") {
            if (!ReadColor(value, material->emissive)) {
                return fail(key);
            }
        } else if (key == "texture") {
            if (!value.is_string()) {
                return fail(key);
            }
            material->texturePath = value.get<std::string>();
            if (Resolver()) {
                // An unresolved texture is logged but does not fail the material, which keeps its
                // path and a null texture.
                material->texture = Resolver()(material->texturePath);
                if (!material->texture) {
                    Log::Error("Material " + name + ": texture not found: " + material->texturePath);
                }
            }
        } else if (key == "blend") {
            const std::string blend = value.is_string() ? value.get<std::string>() : "";
            if (blend == "opaque") {
                material->blend = BlendMode::Opaque;
            } else if (blend == "transparent") {
                material->blend = BlendMode::Transparent;
            } else if (blend == "additive") {
                material->blend = BlendMode::Additive;
            } else {
                return fail(key);
            }
        } else if (key == "lit" || key == "receiveShadows") {
            // Only JSON true and false pass; 1 or "true" rejects the material.
            if (!value.is_boolean()) {
                return fail(key);
            }
            (key == "lit" ? material->lit : material->receiveShadows) = value.get<bool>();
        } else if (key == "tiling") {
            if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) {
                return fail(key);
            }
            material->tiling = {value[0].get<float>(), value[1].get<float>()};
        } else {
            Log::Error("Material " + name + ": unknown member \"" + key + "\"");
            return nullptr;
        }
    }
    return material;
}

} // namespace engine
