#pragma once

namespace upright {

// How urgent a resource load is; a larger value is more urgent. Count is the number of priorities.
enum class TaskPriority { Low = 0, Normal = 1, Highest = 2, Count = 3 };

} // namespace upright
