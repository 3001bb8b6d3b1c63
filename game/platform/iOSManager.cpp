#include "game/platform/iOSManager.h"

#include <fstream>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/platform/Paths.h"
#include "game/platform/NativeBrige.h"

namespace upright {

void iOSManager::LoadAd(const std::string& jsonStr) {
    engine::Log::Info("iOSManager.LoadAd: " + jsonStr);
}

void iOSManager::CaptureScreenShot(const std::string& filename, const std::vector<std::uint8_t>& bytes) {
    const std::filesystem::path folder = engine::Paths::PersistentDataPath();
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = NativeBrige::UnusedScreenshotPath(folder, filename);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        throw std::runtime_error("iOSManager: cannot write the screenshot " + file.string());
    }
}

} // namespace upright
