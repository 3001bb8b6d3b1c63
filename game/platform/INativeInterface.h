#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace upright {

// Device services of the native host.
class INativeInterface {
public:
    virtual ~INativeInterface() = default;
    // Vibrates for duration milliseconds.
    virtual void Vibrate(std::int64_t duration) = 0;
    // Sends one analytics event (its JSON text).
    virtual void ReportEvent(const std::string& data) = 0;
    // Asks the host to restart the application.
    virtual void RebootDevice() = 0;
    // Asks for the store's rating prompt.
    virtual bool RequestStoreReview() = 0;
    // Stores a PNG image under the file name in the device's picture folder; answers the file it went to
    // (empty when the host does not say). Throws when it could not be stored.
    virtual std::filesystem::path CaptureScreenShot(const std::string& filename,
                                                    const std::vector<std::uint8_t>& bytes) = 0;
};

} // namespace upright
