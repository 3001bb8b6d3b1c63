#pragma once
#include <memory>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/core/Component.h"

namespace engine {
class Template;
}

namespace upright {

// Base of the image containers: components on the templates under "Prefab/TexturePrefab/" that map image
// asset paths to images.
class UIAssetContainer : public engine::Component {
public:
    UIAssetContainer() { SetWantsFrameHooks(false); }
    // Appends an item while a container is authored; the base keeps nothing.
    virtual void AddItem(const std::string& /*path*/, std::shared_ptr<engine::Asset> /*obj*/) {}

    // The container component of type T carried by a loaded container template. The template is built
    // once, under a hidden holder, and kept while the scene lives (a loaded template stands for its asset).
    template <typename T> static T* FromTemplate(const std::shared_ptr<engine::Template>& containerTemplate) {
        return dynamic_cast<T*>(Built(containerTemplate));
    }

private:
    static UIAssetContainer* Built(const std::shared_ptr<engine::Template>& containerTemplate);
};

} // namespace upright
