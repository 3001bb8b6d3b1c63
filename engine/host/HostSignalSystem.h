#pragma once
#include "engine/core/RuntimeSystem.h"
#include "engine/platform/LowMemoryWatch.h"

namespace engine {

// Delivers the OS signals to the main thread at the start of each frame, and watches for the mobile
// low-memory warning while it lives. The application adds it to its runtime.
class HostSignalSystem : public IRuntimeSystem {
public:
    HostSignalSystem();

    void OnInput() override;

private:
    LowMemoryWatch m_LowMemory;
};

} // namespace engine
