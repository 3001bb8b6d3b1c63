#pragma once
#include <memory>

#include "engine/host/IHost.h"

namespace engine {

// The host the process talks to: the one the program installed (a phone bridge, a test's) or had its
// maker make. Process-wide, not per runtime: the native host application is one per process.
class Host {
public:
    // Makes the host on first use when none is installed. The program chooses it where it is put together
    // (engine/app, the apps' main, the test programs' support), so this module names no host.
    using Maker = std::unique_ptr<IHost> (*)();
    static void SetMaker(Maker maker);

    // The installed host, made by the maker on first use. Not under the rule of RuntimeSystem.h: it is no
    // runtime's system, and it outlives runtimes (a phone bridge stays up between them), so once chosen it
    // is a reference that is always there. Throws std::logic_error when none is installed and no maker
    // was set.
    static IHost& Current();
    // The same, or nullptr instead of throwing.
    static IHost* Find();
    // Installs a host; null goes back to the maker's on next use.
    static void Install(std::unique_ptr<IHost> host);
};

} // namespace engine
