#pragma once
#include <algorithm>
#include <cstddef>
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

    // Returns where the item stands; it only moves towards the front from there, as earlier items go.
    template <typename T> static std::size_t Add(std::vector<T*>& list, T* item) {
        const auto found = std::find(list.begin(), list.end(), item);
        if (found != list.end()) {
            return static_cast<std::size_t>(found - list.begin());
        }
        return Append(list, item);
    }
    // Add for an item its owner knows is not listed: no search.
    template <typename T> static std::size_t Append(std::vector<T*>& list, T* item) {
        list.push_back(item);
        return list.size() - 1;
    }
    // An item is listed at most once, at or before the index Add returned for it (items only move towards
    // the front), so the search runs back from there: a room put to sleep takes its many renderers off
    // without scanning the whole list for each. Without the index the whole list is searched.
    static constexpr std::size_t ANYWHERE = ~std::size_t{0};
    template <typename T> static void Remove(std::vector<T*>& list, T* item, std::size_t at = ANYWHERE) {
        for (std::size_t i = list.empty() ? 0 : std::min(at, list.size() - 1) + 1; i-- > 0;) {
            if (list[i] == item) {
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
        }
    }
};

} // namespace engine
