#pragma once
#include "engine/core/RuntimeSystem.h"

namespace engine {

// Runs the desktop host's simulated ad networks on the runtime's clock at the start of each frame (loads
// that finished, videos that ended), when the desktop host is the one installed.
class HostAdPump : public IRuntimeSystem {
public:
    void OnInput() override;
};

} // namespace engine
