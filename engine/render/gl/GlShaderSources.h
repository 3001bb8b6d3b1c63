#pragma once
#include <string>

namespace engine::gl {

// The renderer's GLSL, written once for both GL 3.3 core and GL ES 3.0: each body starts after the
// version line, which ShaderSource puts in front ("#version 330 core" or "#version 300 es" with the
// precision lines ES needs).
extern const char* const LIT_VERTEX;
extern const char* const LIT_FRAGMENT;
extern const char* const SHADOW_VERTEX;
extern const char* const DEPTH_VERTEX;
extern const char* const DEPTH_ONLY_FRAGMENT;
extern const char* const SKY_VERTEX;
extern const char* const SKY_FRAGMENT;
extern const char* const UI_VERTEX;
extern const char* const UI_FRAGMENT;

// A shader body with the version line for desktop GL or GL ES.
std::string ShaderSource(const char* body, bool es);

} // namespace engine::gl
