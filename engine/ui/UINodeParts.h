#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class CanvasGroup;
class GameObject;
class Graphic;
class RectMask2D;
class RectTransform;
class Transform;

// What drawing and raycasting need of one UI node: its graphics, canvas groups and mask, and its
// children with their rect transforms. Kept by the node's rect transform and rescanned only when the
// object's components or children change (compared by instance id), so a frame walks the tree without
// type lookups.
struct UINodeParts {
    static constexpr std::size_t MAX_GRAPHICS = 4;
    static constexpr std::size_t MAX_GROUPS = 2;

    struct Child {
        Transform* transform = nullptr;
        std::int64_t id = 0;
        Ref<RectTransform> rect;
    };

    Graphic* graphics[MAX_GRAPHICS] = {};
    std::size_t graphicCount = 0;
    CanvasGroup* groups[MAX_GROUPS] = {};
    std::size_t groupCount = 0;
    RectMask2D* mask = nullptr;
    std::vector<Child> children;

    // Brings the parts up to date with the object.
    void Refresh(const GameObject& object);
    // The parts of an object without a cache (nodes without a rect transform).
    static UINodeParts Scan(const GameObject& object);

private:
    void ScanComponents(const GameObject& object);
    void ScanChildren(const GameObject& object);
    std::vector<std::int64_t> m_ComponentIds;
    bool m_Scanned = false;
};

} // namespace engine
