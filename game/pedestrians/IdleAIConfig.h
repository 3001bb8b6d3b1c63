#pragma once
#include <string>
#include <string_view>

#include "engine/assets/ComponentFields.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace upright {

// One standing character of a spot, authored on its own scene object: which template, rig and animation
// it uses and where it stands (m_trans, this object when unset).
class IdleAIConfig : public engine::Component {
public:
    IdleAIConfig() { SetWantsFrameHooks(false); }
    std::string_view TypeName() const override { return "IdleAIConfig"; }
    static void DescribeFields(engine::ComponentFields<IdleAIConfig>& fields);

    engine::Transform& Placement() { return m_trans ? *m_trans.Get() : GetTransform(); }

    std::string m_prefab;
    std::string m_avatarName = "CharactersAvatar_0";
    std::string m_animationControl;
    engine::Ref<engine::Transform> m_trans;
    bool m_hideDialogue = false;
    engine::Vector3 m_dialogOffset{0.0f};
};

} // namespace upright
