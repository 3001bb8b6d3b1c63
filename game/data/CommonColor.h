#pragma once

namespace upright {

// The colours texts are shown in; None means the text's own colour.
enum class CommonColor {
    None = 0,
    Black = 1,
    NormalBlack = 2,
    White = 3,
    Red = 4,
    Grey = 5,
    Orange = 6,
    LightBlue = 7,
    Green = 8,
    LightGreen = 9
};

} // namespace upright
