#pragma once

namespace upright {

// Which picture of a cross-promotion slot an entry is for.
enum class GifOrientation { All = 0, Horizontal = 1, Vertical = 2 };

} // namespace upright
