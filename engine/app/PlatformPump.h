#pragma once
#include "engine/core/RuntimeSystem.h"

namespace engine {

// Hands work finished on platform threads (web requests) to the main thread at the start of each frame.
class PlatformPump : public IRuntimeSystem {
public:
    void OnInput() override;
};

} // namespace engine
