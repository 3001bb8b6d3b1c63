/*
 * Keeps one process-wide host behind a mutex, creating it lazily from the maker.
 */
#include "engine/host/Host.h"

#include <mutex>
#include <stdexcept>

namespace engine {
namespace {
std::mutex g_Mutex;
std::unique_ptr<IHost> g_Host;
Host::Maker g_Maker = nullptr;
} // namespace

void Host::SetMaker(Maker maker) {
    std::lock_guard<std::mutex> guard(g_Mutex);
    g_Maker = maker;
}

IHost* Host::Find() {
    std::lock_guard<std::mutex> guard(g_Mutex);
    // The maker runs with the mutex held, so it must not call back into Host. A maker set after a
    // host exists has no effect until that host is removed.
    if (!g_Host && g_Maker != nullptr) {
        g_Host = g_Maker();
    }
    return g_Host.get();
}

IHost& Host::Current() {
    IHost* host = Find();
    if (host == nullptr) {
        throw std::logic_error("Host: no host was installed and none was chosen (Host::SetMaker)");
    }
    return *host;
}

void Host::Install(std::unique_ptr<IHost> host) {
    std::lock_guard<std::mutex> guard(g_Mutex);
    g_Host = std::move(host);
}

} // namespace engine
