#pragma once

namespace upright {

// Options of a flat (2D) sound: its volume.
class Play2DSoundParam {
public:
    explicit Play2DSoundParam(float volume) : volume(volume) {}
    float volume;
};

} // namespace upright
