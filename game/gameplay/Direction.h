#pragma once

namespace upright {

// The way a level's room chain runs; the bottle's freeze flags follow it.
enum class Direction {
    Right = 0,
    Left = 1,
    Forward = 2,
    Back = 3,
};

} // namespace upright
