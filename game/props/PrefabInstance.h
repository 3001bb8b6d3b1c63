#pragma once
#include <memory>

#include "engine/core/Component.h"

namespace engine {
template <typename C> class ComponentFields;
class Template;
} // namespace engine

namespace upright {

// Builds a shared template (a piece of furniture, a pickup) as a child of its object when it wakes, so many
// rooms reuse one definition: {"type": "PrefabInstance", "prefab": "Prefab/Furniture/Table"}. The object's
// transform places, turns and scales the piece. A room rebuilt from its template gets fresh pieces.
class PrefabInstance : public engine::Component {
public:
    // Deeper nesting than this is taken for a template that includes itself.
    static constexpr int MAX_NESTING = 8;

    PrefabInstance() { SetWantsFrameHooks(false); }
    ~PrefabInstance() override;

    std::string_view TypeName() const override { return "PrefabInstance"; }
    static void DescribeFields(engine::ComponentFields<PrefabInstance>& fields);

    const std::shared_ptr<engine::Template>& Prefab() const { return prefab; }
    // The piece built at wake-up, or nullptr when there was no template or it nested too deep.
    engine::GameObject* Instance() const;

    void Awake() override;

private:
    std::shared_ptr<engine::Template> prefab;
    engine::Ref<engine::GameObject> m_Instance;
};

} // namespace upright
