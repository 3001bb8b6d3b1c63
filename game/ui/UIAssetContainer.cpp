/*
 * Instantiates each container template under an inactive holder and remembers the component found
 * on it, keyed by the template's address. Later calls return that component as long as it and its
 * template are both alive; otherwise the entry is dropped and the template is built again.
 */
#include "game/ui/UIAssetContainer.h"

#include <map>

#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace upright {

namespace {
struct Built {
    // Weak, so the cache does not keep the template loaded.
    std::weak_ptr<engine::Template> source;
    engine::Ref<UIAssetContainer> container;
};

std::map<const engine::Template*, Built>& BuiltContainers() {
    static std::map<const engine::Template*, Built> built;
    return built;
}

engine::Transform& Holder() {
    static engine::Ref<engine::GameObject> holder;
    if (!holder) {
        engine::GameObject& object = engine::GameObject::Create("TexturePrefabHolder");
        object.SetActive(false);
        object.GetScene().KeepOnUnload(object);
        holder = engine::Ref<engine::GameObject>(&object);
    }
    return holder->GetTransform();
}
} // namespace

UIAssetContainer* UIAssetContainer::Built(const std::shared_ptr<engine::Template>& containerTemplate) {
    if (!containerTemplate) {
        return nullptr;
    }
    auto& built = BuiltContainers();
    if (const auto found = built.find(containerTemplate.get()); found != built.end()) {
        // An address alone proves nothing: a new template can occupy the memory of a freed one,
        // and the lock then fails to match.
        if (found->second.container && found->second.source.lock() == containerTemplate) {
            return found->second.container.Get();
        }
        built.erase(found);
    }
    engine::GameObject* root = containerTemplate->Instantiate(&Holder());
    UIAssetContainer* container = root ? root->GetComponent<UIAssetContainer>() : nullptr;
    built[containerTemplate.get()] = {containerTemplate, engine::Ref<UIAssetContainer>(container)};
    return container;
}

} // namespace upright
