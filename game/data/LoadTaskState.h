#pragma once

namespace upright {

// Where a resource load task stands: Invalid once superseded by a priority upgrade.
enum class LoadTaskState { Invalid = 0, Waiting = 1, Loading = 2, Error = 3, Done = 4 };

} // namespace upright
