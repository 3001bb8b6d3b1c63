/*
 * Registers the component and exposes its list of spots under the key "m_spawnPoint".
 */
#include "game/pedestrians/IdleAIManager.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/pedestrians/IdleAISpawnPoint.h"

namespace upright {

UPRIGHT_COMPONENT(IdleAIManager);

void IdleAIManager::DescribeFields(engine::ComponentFields<IdleAIManager>& fields) {
    fields.Field("m_spawnPoint", &IdleAIManager::m_spawnPoint);
}

} // namespace upright
