/*
 * Finds scene nodes by name and remembers the answers in one map that both searches share. A name
 * holds a single entry, so a node found later under another parent replaces the earlier one and is
 * what Find then returns. Only Find stores a miss; FindUnder leaves a name it cannot find out of
 * the map.
 */
#include "game/ui/UINodeCache.h"

#include "engine/core/GameObject.h"

namespace upright {

namespace {

void AddActive(engine::Transform& node,
               std::unordered_map<std::string, engine::Ref<engine::Transform>>& nodes) {
    // An inactive node ends the descent, so active nodes below it are not cached either.
    if (!node.GetGameObject().ActiveSelf()) {
        return;
    }
    nodes[node.GetGameObject().Name()] = engine::Ref<engine::Transform>(&node);
    for (engine::Transform* child : node.Children()) {
        AddActive(*child, nodes);
    }
}

} // namespace

engine::Transform* UINodeCache::Find(engine::Transform& root, const std::string& transName) {
    if (const auto found = m_Nodes.find(transName); found != m_Nodes.end()) {
        return found->second.Get();
    }
    engine::Transform* result =
        root.GetGameObject().Name() == transName ? &root : FindUnder(&root, transName);
    m_Nodes[transName] = engine::Ref<engine::Transform>(result);
    return result;
}

engine::Transform* UINodeCache::FindUnder(engine::Transform* trans, const std::string& transName) {
    if (trans == nullptr) {
        return nullptr;
    }
    if (const auto found = m_Nodes.find(transName); found != m_Nodes.end()) {
        engine::Transform* cached = found->second.Get();
        if (cached == nullptr) {
            return nullptr; // looked up before and not found
        }
        // Only a direct parent counts: a cached grandchild of trans is searched for again.
        if (cached->Parent() == trans) {
            return cached;
        }
        // Cached under another parent, such as the same label name inside another button.
        m_Nodes.erase(found);
    }
    if (trans->GetGameObject().Name() == transName) {
        m_Nodes[transName] = engine::Ref<engine::Transform>(trans);
        return trans;
    }
    for (engine::Transform* child : trans->Children()) {
        if (engine::Transform* found = FindUnder(child, transName)) {
            m_Nodes[transName] = engine::Ref<engine::Transform>(found);
            return found;
        }
    }
    return nullptr;
}

void UINodeCache::CacheActive(engine::Transform& root) {
    // An earlier lookup that stored an answer, even a miss from Find, turns this call into a
    // no-op.
    if (m_Nodes.empty()) {
        AddActive(root, m_Nodes);
    }
}

} // namespace upright
