/*
 * Counts a hand-out and stamps it with game time, or 0 when no runtime is current.
 */
#include "game/data/ResourceItem.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace upright {

void ResourceItem::RefreshRequest() {
    ++m_requestNum;
    m_latestRequest =
        engine::Runtime::HasCurrent() ? static_cast<float>(engine::Time::TimeSinceStart()) : 0.0f;
}

} // namespace upright
