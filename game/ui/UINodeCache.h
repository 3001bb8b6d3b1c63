#pragma once
#include <string>
#include <unordered_map>

#include "engine/core/Transform.h"

namespace upright {

// The by-name lookup of controls that windows and widget controllers share: a depth-first search
// (a node before its children, children in order) whose answers are remembered per name, including
// "not found".
class UINodeCache {
public:
    // The named node in root's tree (root included), or nullptr; the answer, found or not, is kept for good.
    engine::Transform* Find(engine::Transform& root, const std::string& transName);
    // The named node in trans's sub-tree, or nullptr. A cached node of that name is answered at once when
    // trans is its parent, and searched for again when it lies elsewhere; a name cached as absent stays
    // absent.
    engine::Transform* FindUnder(engine::Transform* trans, const std::string& transName);
    // Only while the cache is empty: every active node of root's tree under its name, later ones winning.
    void CacheActive(engine::Transform& root);
    void Clear() { m_Nodes.clear(); }

private:
    std::unordered_map<std::string, engine::Ref<engine::Transform>> m_Nodes;
};

} // namespace upright
