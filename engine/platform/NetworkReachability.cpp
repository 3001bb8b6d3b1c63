/*
 * Answers from a forced status if one is set and otherwise walks the system's network interfaces
 * anew on each call.
 */
#include "engine/platform/NetworkReachability.h"

#include <atomic>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace engine {
namespace {

// Lies outside Status, whose values start at 0, so one atomic holds both whether an answer is
// forced and which.
constexpr int NOT_FORCED = -1;
std::atomic<int> g_Forced{NOT_FORCED};

bool AnyInterfaceUp() {
    ifaddrs* list = nullptr;
    // A failed query counts as no network.
    if (getifaddrs(&list) != 0) {
        return false;
    }
    bool found = false;
    for (const ifaddrs* entry = list; entry != nullptr && !found; entry = entry->ifa_next) {
        const bool up = (entry->ifa_flags & IFF_UP) != 0 && (entry->ifa_flags & IFF_RUNNING) != 0;
        const bool loopback = (entry->ifa_flags & IFF_LOOPBACK) != 0;
        // Entries may have no address or one of another family; only IPv4 and IPv6 count.
        const bool ip = entry->ifa_addr != nullptr &&
                        (entry->ifa_addr->sa_family == AF_INET || entry->ifa_addr->sa_family == AF_INET6);
        found = up && !loopback && ip;
    }
    freeifaddrs(list);
    return found;
}

} // namespace

NetworkReachability::Status NetworkReachability::Current() {
    // Read once, so the test and the cast see the same value even if Force runs in between.
    if (const int forced = g_Forced; forced != NOT_FORCED) {
        return static_cast<Status>(forced);
    }
    return AnyInterfaceUp() ? Status::ReachableViaLocalAreaNetwork : Status::NotReachable;
}

void NetworkReachability::Force(std::optional<Status> status) {
    g_Forced = status ? static_cast<int>(*status) : NOT_FORCED;
}

} // namespace engine
