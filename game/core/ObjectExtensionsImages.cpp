// The image helpers of ObjectExtensions: images taken from image containers, and the gray look.
#include <exception>

#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/core/CoreUtils.h"
#include "game/core/ObjectExtensions.h"
#include "game/data/ResourcesManager.h"
#include "game/ui/SpriteContainer.h"
#include "game/ui/TextureContainer.h"

namespace upright {

namespace {

// Ends with a slash because the container name is appended directly.
constexpr const char* CONTAINER_FOLDER = "Prefab/TexturePrefab/";
constexpr const char* GRAY_MATERIAL = "Material/UI/UIGray";

// Runs then(container template) now (sync) or when the queue delivers it (async).
template <typename Then> void WithContainer(const std::string& containerPath, bool async, Then then) {
    ResourcesManager* resources = ResourcesManager::Instance();
    if (!async) {
        const std::shared_ptr<ResourceItem> item = resources->LoadAssetSync(containerPath);
        // A missing item still reaches `then`, as a null template, so `then` has to cope with
        // null.
        then(item ? item->ResourceAs<engine::Template>() : nullptr);
        return;
    }
    // The callback keeps its own copy of `then`, since this function may return before the
    // delivery. What `then` captures must last as long: the callers capture the path by value and
    // the element through an engine::Ref.
    resources->LoadAssetAsync(containerPath,
                              ResLoadCallback::FromCallable([then](const std::shared_ptr<ResourceItem>& item,
                                                                   const std::shared_ptr<ResLoadParam>&) {
                                  then(item ? item->ResourceAs<engine::Template>() : nullptr);
                              }),
                              nullptr, TaskPriority::Normal);
}

std::shared_ptr<engine::Sprite> SpriteFrom(const std::shared_ptr<engine::Template>& containerTemplate,
                                           const std::string& path) {
    // Gives null when no container comes out of the template; the callers then leave the present
    // sprite in place.
    SpriteContainer* container = UIAssetContainer::FromTemplate<SpriteContainer>(containerTemplate);
    return container ? container->GetSprite(path) : nullptr;
}

} // namespace

// Looks the image path up in the UI map and prefixes the folder: an image mapped to "Common" gives
// "Prefab/TexturePrefab/Common". An image path that is not in the map is logged as an error.
std::string ObjectExtensions::GetImgContainerPath(const std::string& imgPath) {
    const std::unordered_map<std::string, std::string>* map = nullptr;
    try {
        map = &CoreUtils::UIResMap();
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("get ImgContainerPrefab error: ") + error.what());
        // Tries once more after logging. If this throws too, the exception goes out to the caller,
        // so the map pointer is set whenever the lookup below is reached.
        map = &CoreUtils::UIResMap();
    }
    if (const auto found = map->find(imgPath); found != map->end()) {
        return CONTAINER_FOLDER + found->second;
    }
    engine::Log::Error("get ImgContainerPrefab error: " + imgPath);
    return "";
}

engine::Image& ObjectExtensions::SetSprite(engine::Image& image, const std::string& path, bool async,
                                           std::function<void()> action) {
    const std::string containerPath = GetImgContainerPath(path);
    // An empty container path ends the call before any load starts: the image is unchanged and
    // action is not called.
    if (containerPath.empty()) {
        return image;
    }
    // An async load can finish after the image is destroyed. The Ref can be tested for that in the
    // callback, where a plain reference would dangle.
    engine::Ref<engine::Image> target(&image);
    WithContainer(containerPath, async,
                  [target, path, async, action](const std::shared_ptr<engine::Template>& t) {
                      if (!target) {
                          return; // the image went away while its container loaded
                      }
                      if (std::shared_ptr<engine::Sprite> sprite = SpriteFrom(t, path)) {
                          target->SetSprite(std::move(sprite));
                      }
                      // In async mode action runs even when no sprite was found, so it marks the
                      // end of the load. In sync mode the caller can simply continue after the
                      // return.
                      if (async && action) {
                          action();
                      }
                  });
    return image;
}

engine::SpriteRenderer& ObjectExtensions::SetSprite(engine::SpriteRenderer& renderer, const std::string& path,
                                                    bool async, std::function<void()> action) {
    const std::string containerPath = GetImgContainerPath(path);
    if (containerPath.empty()) {
        return renderer;
    }
    engine::Ref<engine::SpriteRenderer> target(&renderer);
    WithContainer(containerPath, async,
                  [target, path, async, action](const std::shared_ptr<engine::Template>& t) {
                      // Leaving here also skips action, so it does not run for a renderer that is
                      // gone.
                      if (!target) {
                          return;
                      }
                      if (std::shared_ptr<engine::Sprite> sprite = SpriteFrom(t, path)) {
                          // This setter takes the sprite itself, not the shared pointer as the
                          // image's does; the null test above makes the dereference valid.
                          target->SetSprite(*sprite);
                      }
                      if (async && action) {
                          action();
                      }
                  });
    return renderer;
}

engine::RawImage& ObjectExtensions::SetTexture(engine::RawImage& image, const std::string& path, bool async) {
    const std::string containerPath = GetImgContainerPath(path);
    if (containerPath.empty()) {
        return image;
    }
    engine::Ref<engine::RawImage> target(&image);
    WithContainer(containerPath, async, [target, path](const std::shared_ptr<engine::Template>& t) {
        TextureContainer* container = UIAssetContainer::FromTemplate<TextureContainer>(t);
        // Both are needed: the image may have gone during the load, and the template may have
        // given no container. A null texture leaves the raw image as it was.
        if (target && container) {
            if (std::shared_ptr<engine::Texture> texture = container->GetTexture(path)) {
                target->SetTexture(std::move(texture));
            }
        }
    });
    return image;
}

const std::shared_ptr<engine::Material>& ObjectExtensions::GrayMat() {
    // Only a load that gives a material fills the cache, so after a failed one the next call tries
    // again. The static pointer then keeps the material alive for all its users, and the load is
    // synchronous, so the first caller waits for it.
    if (!grayMat) {
        grayMat = ResourcesManager::Instance()->LoadAssetSync<engine::Material>(GRAY_MATERIAL);
    }
    return grayMat;
}

void ObjectExtensions::SetGrayGraphic(engine::Graphic& graphic, bool gray) {
    // The 2D pass draws the gray (luminance colours, a gray copy of the texture); the material marks the look.
    graphic.SetGrayscale(gray);
    // Turning gray off returns before GrayMat, so it does not cause the gray material to load.
    if (!gray) {
        graphic.SetMaterial(nullptr);
        return;
    }
    const std::shared_ptr<engine::Material>& material = GrayMat();
    // A repeated call with gray set finds the shared material in place and does not mark the
    // vertices dirty again. Without a material, the grayscale flag set above still applies.
    if (material && graphic.GetMaterial() != material) {
        graphic.SetMaterial(material);
        graphic.SetVerticesDirty();
    }
}

// Image and text both go through their Graphic base, so a change to the gray look belongs in
// SetGrayGraphic.
void ObjectExtensions::SetGray(engine::Image& image, bool gray) {
    SetGrayGraphic(image, gray);
}

void ObjectExtensions::SetGray(engine::Text& text, bool gray) {
    SetGrayGraphic(text, gray);
}

} // namespace upright
