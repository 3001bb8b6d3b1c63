#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Image;
class RawImage;
class Text;
class Graphic;
class SpriteRenderer;
class Material;
} // namespace engine

namespace upright {

// Helpers on scene objects and UI images.
class ObjectExtensions {
public:
    // The object's component of type T, added when it has none.
    template <typename T> static T& GetOrAddComponent(engine::GameObject& obj) {
        if (T* existing = obj.GetComponent<T>()) {
            return *existing;
        }
        return obj.AddComponent<T>();
    }
    template <typename T> static T& GetOrAddComponent(engine::Component& component) {
        return GetOrAddComponent<T>(component.GetGameObject());
    }

    // Image helpers (ObjectExtensionsImages.cpp). Images come from image containers: the template
    // "Prefab/TexturePrefab/" + the container that "UIAssetMap.json" names for the image path.
    static std::string GetImgContainerPath(const std::string& imgPath);
    // Puts the sprite `path` of its container on the image. Async: the container is queued at Normal
    // priority and action runs once the sprite is set; sync: set before returning, action not called.
    static engine::Image& SetSprite(engine::Image& image, const std::string& path, bool async = true,
                                    std::function<void()> action = nullptr);
    static engine::SpriteRenderer& SetSprite(engine::SpriteRenderer& renderer, const std::string& path,
                                             bool async = true, std::function<void()> action = nullptr);
    // Puts the texture `path` of its texture container on the raw image.
    static engine::RawImage& SetTexture(engine::RawImage& image, const std::string& path, bool async = true);
    // Draws the element in shades of gray with the shared gray material "Material/UI/UIGray", or back in
    // its own colours with its default material.
    static void SetGray(engine::Image& image, bool gray);
    static void SetGray(engine::Text& text, bool gray);
    // The gray material, loaded on first use.
    static const std::shared_ptr<engine::Material>& GrayMat();

private:
    static void SetGrayGraphic(engine::Graphic& graphic, bool gray);
    static inline std::shared_ptr<engine::Material> grayMat;
};

} // namespace upright
