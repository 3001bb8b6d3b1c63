#pragma once
#include <memory>

#include "engine/assets/ResourceRequest.h"

namespace engine {

// Queues a request on the asset worker thread: its load function runs there, in request order, and the
// request reads done afterwards. Resources and StreamingAssets share this one worker.
void EnqueueAssetJob(std::shared_ptr<ResourceRequestState> request);

// Headless tools that must replay frame for frame (and may fork) run every job on the calling thread at
// once instead: the request reads done as soon as it is queued, and no worker thread is ever started.
void SetAssetJobsInline(bool inlineJobs);
bool AssetJobsInline();

} // namespace engine
