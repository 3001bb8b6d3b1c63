/*
 * Ticks the simulated ads once per OnInput, and does nothing under another host.
 */
#include "engine/host/HostAdPump.h"

#include "engine/core/Time.h"
#include "engine/host/DesktopHost.h"

namespace engine {

void HostAdPump::OnInput() {
    if (DesktopHost* host = DesktopHost::Current()) {
        host->Ads().Tick(Time::UnscaledTime());
    }
}

} // namespace engine
