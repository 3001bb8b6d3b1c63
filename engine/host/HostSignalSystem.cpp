/*
 * Connects the low-memory watch to HostSignals, so posted warnings reach listeners during OnInput.
 */
#include "engine/host/HostSignalSystem.h"

#include "engine/host/HostSignals.h"

namespace engine {

HostSignalSystem::HostSignalSystem() : m_LowMemory(&HostSignals::PostLowMemory) {}

void HostSignalSystem::OnInput() {
    HostSignals::DeliverPosted();
}

} // namespace engine
