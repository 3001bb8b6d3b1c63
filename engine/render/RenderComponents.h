#pragma once

namespace engine {

// Links the render components (each registers next to its class; their template fields, in
// RenderComponents.cpp, are listed in docs/render.md): Camera, Light, MeshRenderer, ProceduralMesh,
// WaterSurface, SpriteRenderer, ParticleSystem. The render system calls it.
void RegisterRenderComponents();

} // namespace engine
