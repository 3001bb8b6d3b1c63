#pragma once
#include <memory>

#include "engine/assets/ResourceRequest.h"

namespace engine {

// Queues a request on the asset worker thread: its load function runs there, in request order, and the
// request reads done afterwards. Resources and StreamingAssets share this one worker.
void EnqueueAssetJob(std::shared_ptr<ResourceRequestState> request);

} // namespace engine
