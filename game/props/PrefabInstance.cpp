/*
 * Turns a prefab reference into a child object when the component wakes. Instantiating a template
 * can wake further PrefabInstance components inside it, so a counter shared by all of them tracks
 * the depth and ends endless inclusion. On either error the object stays without a piece and
 * Instance() gives nullptr.
 */
#include "game/props/PrefabInstance.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace upright {
namespace {
// Pieces being built right now, one inside the other.
int s_Nesting = 0;
} // namespace

UPRIGHT_COMPONENT(PrefabInstance);

PrefabInstance::~PrefabInstance() = default;

void PrefabInstance::DescribeFields(engine::ComponentFields<PrefabInstance>& fields) {
    fields.Field("prefab", &PrefabInstance::prefab);
}

engine::GameObject* PrefabInstance::Instance() const {
    return m_Instance.Get();
}

void PrefabInstance::Awake() {
    if (!prefab) {
        engine::Log::Error("PrefabInstance: object \"" + Name() + "\" names no prefab");
        return;
    }
    // The count is 0 for an outermost piece, so depths 0 to 7 are built and a ninth level is
    // refused.
    if (s_Nesting >= MAX_NESTING) {
        engine::Log::Error("PrefabInstance: " + prefab->FileName() + " nests deeper than " +
                           std::to_string(MAX_NESTING) + " under \"" + Name() + "\", it includes itself");
        return;
    }
    // Raised before Instantiate, so that pieces waking during the call see the greater depth.
    ++s_Nesting;
    m_Instance = prefab->Instantiate(&GetTransform());
    --s_Nesting;
}

} // namespace upright
