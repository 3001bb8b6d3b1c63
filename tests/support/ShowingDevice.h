#pragma once
// Draws nothing, like the null device, but says it shows: a window's device as far as the work done only
// for the eye (waves, particles' flight) can tell.
#include "engine/render/NullRenderDevice.h"

namespace engine::test {

class ShowingDevice : public NullRenderDevice {
public:
    bool Shows() const override { return true; }
};

} // namespace engine::test
