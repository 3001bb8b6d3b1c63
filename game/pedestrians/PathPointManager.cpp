/*
 * Registers the component and exposes its list of walking routes under the key "m_paths".
 */
#include "game/pedestrians/PathPointManager.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/pedestrians/AIPath.h"

namespace upright {

UPRIGHT_COMPONENT(PathPointManager);

void PathPointManager::DescribeFields(engine::ComponentFields<PathPointManager>& fields) {
    fields.Field("m_paths", &PathPointManager::m_paths);
}

} // namespace upright
