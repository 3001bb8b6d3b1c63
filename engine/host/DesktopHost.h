#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/host/IHost.h"
#include "engine/host/SimulatedAdNetworks.h"

namespace engine {

// Where the desktop host reads and writes; empty folders mean the engine's Paths.
struct DesktopHostSettings {
    std::filesystem::path streamingAssetsPath;
    std::filesystem::path persistentDataPath;
    // Runs on "rebootApp"; empty means start this program again with its command line.
    std::function<void()> restart;
    // The simulated ad networks' behaviour.
    AdSimSettings ads;
};

// Stands in for the phone's host application on the desktop and answers the same method names:
// package files from the streaming-assets folder, vibration as a log line, analytics events appended as
// JSON lines to ANALYTICS_FILE_NAME in the persistent-data folder, restart as a re-exec, and the ad methods
// by simulated ad networks (SimulatedAdNetworks). Anything else is a HostError.
class DesktopHost : public IHost {
public:
    static constexpr const char* ANALYTICS_FILE_NAME = "analytics.jsonl";

    explicit DesktopHost(DesktopHostSettings settings = {});

    void Call(const std::string& method, const HostArguments& arguments = {}) override;
    bool CallBool(const std::string& method, const HostArguments& arguments = {}) override;
    std::vector<std::uint8_t> CallBytes(const std::string& method,
                                        const HostArguments& arguments = {}) override;

    // The desktop host in use, or nullptr when another host (or none) is installed: a view of Host::Find(),
    // whose header says why that is process-wide.
    static DesktopHost* Current();
    SimulatedAdNetworks& Ads() { return m_Ads; }

    // The file analytics events go to.
    std::filesystem::path AnalyticsFilePath() const;
    // Remembers the command line that "rebootApp" starts again.
    static void SetCommandLine(int argc, char** argv);
    // Starts this program again in place of the running one; returns only by throwing HostError.
    static void ReExec();

private:
    std::filesystem::path StreamingAssets() const;
    std::filesystem::path PersistentData() const;
    void ReportEvent(const std::string& event) const;
    std::vector<std::uint8_t> ReadFromAssets(const std::string& path) const;

    DesktopHostSettings m_Settings;
    SimulatedAdNetworks m_Ads;
};

// A desktop host with default settings: the maker the desktop programs choose (Host::SetMaker).
std::unique_ptr<IHost> MakeDesktopHost();

} // namespace engine
