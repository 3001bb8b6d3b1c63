#pragma once

namespace upright {

// Where a window sits under "WindowRoot": the top layer draws above the normal one.
enum class WindowLayer { Normal = 0, Top = 1 };

} // namespace upright
