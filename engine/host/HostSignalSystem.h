#pragma once
#include "engine/core/RuntimeSystem.h"

namespace engine {

// Delivers the OS signals to the main thread at the start of each frame, and watches SDL's event queue
// for the mobile low-memory event while it lives. The application adds it to its runtime.
class HostSignalSystem : public IRuntimeSystem {
public:
    HostSignalSystem();
    ~HostSignalSystem() override;
    HostSignalSystem(const HostSignalSystem&) = delete;
    HostSignalSystem& operator=(const HostSignalSystem&) = delete;

    void OnInput() override;
};

} // namespace engine
