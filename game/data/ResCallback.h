#pragma once
#include <memory>

#include "engine/core/Delegate.h"
#include "game/data/ResLoadParam.h"
#include "game/data/ResourceItem.h"

namespace upright {

// What a load calls when its resource is there: the cache entry and the caller's parameter (may be null).
using ResLoadCallback =
    engine::Delegate<void(const std::shared_ptr<ResourceItem>&, const std::shared_ptr<ResLoadParam>&)>;

// One waiting callback of a load task.
struct ResCallback {
    ResLoadCallback callback;
    std::shared_ptr<ResLoadParam> customParam;
};

} // namespace upright
