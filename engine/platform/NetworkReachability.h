#pragma once
#include <optional>

namespace engine {

// A cheap, best-effort answer to "is there a network at all", asked before starting network work (an ad
// request, a download) so an offline device fails fast. It says nothing about whether a given server
// answers. Thread-safe.
class NetworkReachability {
public:
    enum class Status {
        NotReachable,
        ReachableViaCarrierDataNetwork,
        ReachableViaLocalAreaNetwork,
    };

    // A reading of the device's network now, not a system (so not under the rule of RuntimeSystem.h).
    // The forced answer when one is set; otherwise ReachableViaLocalAreaNetwork when any interface other
    // than loopback is up with an address, else NotReachable. A desktop never reports carrier data.
    static Status Current();
    // Forces the answer (tests, and players trying the offline paths); std::nullopt goes back to probing.
    static void Force(std::optional<Status> status);
};

} // namespace engine
