#pragma once
#include <algorithm>
#include <vector>

namespace engine {

class Camera;
class Light;
class MeshRenderer;
class SpriteRenderer;
class ParticleSystem;

// The render components that are enabled right now, kept by the components themselves (OnEnable adds,
// OnDisable removes), so the render system collects a frame without walking the scene.
// Process-wide, not per runtime: a component must be listed while no render system exists (headless runs
// add one later, or never), and a process draws one window. A second runtime that draws (tests only) sees
// the first one's components too.
class RenderWorld {
public:
    static std::vector<Camera*>& Cameras();
    static std::vector<Light*>& Lights();
    static std::vector<MeshRenderer*>& MeshRenderers();
    static std::vector<SpriteRenderer*>& SpriteRenderers();
    static std::vector<ParticleSystem*>& ParticleSystems();

    template <typename T> static void Add(std::vector<T*>& list, T* item) {
        if (std::find(list.begin(), list.end(), item) == list.end()) {
            list.push_back(item);
        }
    }
    template <typename T> static void Remove(std::vector<T*>& list, T* item) {
        list.erase(std::remove(list.begin(), list.end(), item), list.end());
    }
};

} // namespace engine
