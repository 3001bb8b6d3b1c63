/*
 * Registers the component and ties each authored member to a string key. The keys are separate
 * from the member names, so renaming a member leaves its key as it was.
 */
#include "game/pedestrians/IdleAIConfig.h"

#include "engine/assets/ComponentRegistry.h"

namespace upright {

UPRIGHT_COMPONENT(IdleAIConfig);

void IdleAIConfig::DescribeFields(engine::ComponentFields<IdleAIConfig>& fields) {
    fields.Field("m_prefab", &IdleAIConfig::m_prefab)
        .Field("m_avatarName", &IdleAIConfig::m_avatarName)
        .Field("m_animationControl", &IdleAIConfig::m_animationControl)
        .Field("m_trans", &IdleAIConfig::m_trans)
        .Field("m_hideDialogue", &IdleAIConfig::m_hideDialogue)
        .Field("m_dialogOffset", &IdleAIConfig::m_dialogOffset);
}

} // namespace upright
