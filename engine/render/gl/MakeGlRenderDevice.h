#pragma once
// The GL backend's one entry point for the rest of the engine: it names none of GL's types, so nothing that
// includes it sees GL or libepoxy.
#include <memory>

#include "engine/render/IRenderDevice.h"

namespace engine::gl {

// The OpenGL 3.3 core (es: GL ES 3.0) device on the current GL context, or nullptr, after logging why, when
// it could not start (shaders that do not build, no context).
std::unique_ptr<IRenderDevice> MakeGlRenderDevice(bool es);

} // namespace engine::gl
