/*
 * Logs ad loads and hands screenshots to NativeBrige::WriteScreenshot, which picks an unused name
 * in the persistent-data folder and throws when the file cannot be written.
 */
#include "game/platform/iOSManager.h"

#include "engine/core/Log.h"
#include "engine/platform/Paths.h"
#include "game/platform/NativeBrige.h"

namespace upright {

void iOSManager::LoadAd(const std::string& jsonStr) {
    engine::Log::Info("iOSManager.LoadAd: " + jsonStr);
}

std::filesystem::path iOSManager::CaptureScreenShot(const std::string& filename,
                                                    const std::vector<std::uint8_t>& bytes) {
    return NativeBrige::WriteScreenshot(engine::Paths::PersistentDataPath(), filename, bytes, "iOSManager");
}

} // namespace upright
