/*
 * Builds scenes from Template resources and remembers the resulting roots. Load and LoadAdditive
 * share the same fetch and build steps, but only Load destroys old roots, records the path and
 * empties the list first. The roots are kept as Ref handles, so the list can outlast the objects
 * it names.
 */
#include "engine/assets/SceneLoader.h"

#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {
std::string g_CurrentScene;
std::vector<Ref<GameObject>> g_Roots;
} // namespace

bool SceneLoader::Load(std::string_view path) {
    // Fetching comes before any destruction, so a failed load leaves the running scene untouched.
    auto scene = Resources::Load<Template>(path);
    if (!scene) {
        Log::Error("SceneLoader: cannot load scene \"" + std::string(path) + "\"");
        return false;
    }
    // The old roots are listed before the new ones are built, so the loop cannot reach the new
    // scene.
    const std::vector<Transform*> roots = Runtime::Current().GetScene().Roots();
    for (Transform* root : roots) {
        GameObject& object = root->GetGameObject();
        if (!object.IsKeptOnUnload()) {
            Destroy(object);
        }
    }
    g_CurrentScene = std::string(path);
    g_Roots.clear();
    for (GameObject* root : scene->InstantiateAll()) {
        g_Roots.emplace_back(root);
    }
    return true;
}

bool SceneLoader::LoadAdditive(std::string_view path) {
    auto scene = Resources::Load<Template>(path);
    if (!scene) {
        Log::Error("SceneLoader: cannot load scene \"" + std::string(path) + "\"");
        return false;
    }
    for (GameObject* root : scene->InstantiateAll()) {
        g_Roots.emplace_back(root);
    }
    return true;
}

const std::string& SceneLoader::CurrentScene() {
    return g_CurrentScene;
}

std::vector<GameObject*> SceneLoader::LoadedRoots() {
    std::vector<GameObject*> roots;
    for (const auto& root : g_Roots) {
        // Roots that have died since loading test false and are left out.
        if (root) {
            roots.push_back(root.Get());
        }
    }
    return roots;
}

} // namespace engine
