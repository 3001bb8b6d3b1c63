/*
 * Keeps the ambient colour and the font path in globals, so one value of each serves the whole
 * program.
 */
#include "engine/render/RenderSettings.h"

#include <cstdlib>

namespace engine {
namespace {
Color g_Ambient{0.35f, 0.35f, 0.4f, 1.0f};
std::string g_FontFile;
} // namespace

Color RenderSettings::AmbientLight() {
    return g_Ambient;
}
void RenderSettings::SetAmbientLight(Color color) {
    g_Ambient = color;
}

std::string RenderSettings::FontFile() {
    if (!g_FontFile.empty()) {
        return g_FontFile;
    }
    const char* fromEnvironment = std::getenv("UPRIGHT_FONT_FILE");
    // getenv returns null for an unset variable, and a std::string must not be built from null.
    return fromEnvironment ? fromEnvironment : "";
}
void RenderSettings::SetFontFile(std::string path) {
    g_FontFile = std::move(path);
}

} // namespace engine
