/*
 * Keeps the process's one host behind a mutex, which guards creation and replacement but not calls
 * on the returned reference. Install destroys the previous host, so a reference from Current must
 * not be kept across it.
 */
#include "engine/host/Host.h"

#include <mutex>

#include "engine/host/DesktopHost.h"

namespace engine {
namespace {
std::mutex g_Mutex;
std::unique_ptr<IHost> g_Host;
} // namespace

IHost& Host::Current() {
    std::lock_guard<std::mutex> guard(g_Mutex);
    if (!g_Host) {
        g_Host = std::make_unique<DesktopHost>();
    }
    return *g_Host;
}

void Host::Install(std::unique_ptr<IHost> host) {
    std::lock_guard<std::mutex> guard(g_Mutex);
    g_Host = std::move(host);
}

} // namespace engine
