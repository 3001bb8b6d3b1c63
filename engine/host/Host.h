#pragma once
#include <memory>

#include "engine/host/IHost.h"

namespace engine {

// The host the process talks to: the desktop host unless another was installed (a phone bridge, a test).
// Process-wide, not per runtime: the native host application is one per process.
class Host {
public:
    // The installed host; a DesktopHost with default settings is installed on first use. Not under the rule
    // of RuntimeSystem.h: it is no runtime's system, and it outlives runtimes (a phone bridge stays up
    // between them), so it is a reference that is always there.
    static IHost& Current();
    // Installs a host; null goes back to the default on next use.
    static void Install(std::unique_ptr<IHost> host);
};

} // namespace engine
