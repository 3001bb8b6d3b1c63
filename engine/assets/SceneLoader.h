#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

// Loads scenes written in the template format (a document with "roots", or a single root) from the
// packaged resources.
class SceneLoader {
public:
    // Replaces the current scene: every root not kept (Scene::KeepOnUnload) is destroyed at the end of
    // this frame, so calling from a component's callback is safe, and the scene's roots are built now.
    // When the scene cannot be loaded it logs, leaves the current scene alone and returns false.
    static bool Load(std::string_view path);
    // Builds the scene's roots next to the current ones, destroying nothing; false (logged) when it cannot
    // be loaded. LoadedRoots then answers the roots of both loads.
    static bool LoadAdditive(std::string_view path);
    // The path of the scene loaded last, empty before any.
    static const std::string& CurrentScene();
    // The roots the last Load built (handles may have died since).
    static std::vector<GameObject*> LoadedRoots();
};

} // namespace engine
