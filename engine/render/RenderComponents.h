#pragma once

namespace engine {

// Registers the render components for templates (see docs/render.md for their fields): Camera, Light,
// MeshRenderer, ProceduralMesh, SpriteRenderer, ParticleSystem, WaterSurface. Safe to call more than once;
// the render system calls it.
void RegisterRenderComponents();

} // namespace engine
