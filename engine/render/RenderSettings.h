#pragma once
#include <string>

#include "engine/core/Math.h"

namespace engine {

// Scene-wide rendering settings.
class RenderSettings {
public:
    // Light added to every lit surface regardless of lights (default a soft grey).
    static Color AmbientLight();
    static void SetAmbientLight(Color color);
    // A font file for Font::Default (empty: ask fontconfig for a font with Chinese glyphs). Phones set it,
    // having no fontconfig. Also read from the environment variable UPRIGHT_FONT_FILE when not set.
    static std::string FontFile();
    static void SetFontFile(std::string path);
};

} // namespace engine
