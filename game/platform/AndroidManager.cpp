/*
 * Forwards ad, vibration, analytics, restart and asset requests to the current host as named
 * calls, looking the host up anew for each one. Screenshots take a longer path: ScreenshotFolder
 * picks the platform's folder, NativeBrige::WriteScreenshot stores the file there, and the host is
 * then asked to scan it. NativeBrige in turn reaches this class through the two interfaces it
 * implements.
 */
#include "game/platform/AndroidManager.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/host/Host.h"
#include "engine/platform/Paths.h"
#include "game/platform/NativeBrige.h"

namespace upright {

// Asked each time rather than kept: the engine's host lookup is a static, and a host installed later
// (a test, a phone bridge) must not leave a stale one behind.
engine::IHost& AndroidManager::mCurrentActivity() {
    return engine::Host::Current();
}

void AndroidManager::OpenAd(const std::string& adName) {
    engine::Log::Info("AndroidManager.OpenAd: " + adName);
    mCurrentActivity().Call("openAd", {adName});
}

void AndroidManager::LoadAd(const std::string& adName) {
    mCurrentActivity().Call("loadAd", {adName});
}

void AndroidManager::CloseAd(const std::string& adType) {
    mCurrentActivity().Call("closeAd", {adType});
}

void AndroidManager::HideAd(const std::string& adType) {
    engine::Log::Info("AndroidManager.HideAd: " + adType);
    mCurrentActivity().Call("hideAd", {adType});
}

bool AndroidManager::IsBannerShow() {
    return mCurrentActivity().CallBool("isBannerShow");
}

void AndroidManager::Vibrate(std::int64_t duration) {
    mCurrentActivity().Call("startVibrator", {duration});
}

void AndroidManager::ReportEvent(const std::string& data) {
    mCurrentActivity().Call("reportEvent", {data});
}

void AndroidManager::RebootDevice() {
    mCurrentActivity().Call("rebootApp");
}

std::vector<std::uint8_t> AndroidManager::ReadByteFromAssets(const std::string& path) {
    return mCurrentActivity().CallBytes("readByteFromAssets", {path});
}

std::filesystem::path AndroidManager::AndroidScreenshotFolder(const std::string& persistentDataPath) {
    const auto at = persistentDataPath.find("Android");
    if (at == std::string::npos) {
        // Without the marker there is no storage root to cut out, and substr with npos would take
        // the whole path as the root.
        throw std::invalid_argument("AndroidManager: no \"Android\" in the persistent-data path " +
                                    persistentDataPath);
    }
    // The cut keeps the separator before the marker: in "/sd/Android/data" it is found at 4, which
    // leaves "/sd/" and gives "/sd//Pictures/Screenshots/", where the doubled slash counts as one
    // separator.
    return std::filesystem::path(persistentDataPath.substr(0, at) + "/Pictures/Screenshots/")
        .make_preferred();
}

std::filesystem::path AndroidManager::ScreenshotFolder() {
#if defined(__ANDROID__)
    return AndroidScreenshotFolder(engine::Paths::PersistentDataPath().string());
#else
    return engine::Paths::PicturesPath() / "Screenshots" / "";
#endif
}

std::filesystem::path AndroidManager::CaptureScreenShot(const std::string& filename,
                                                        const std::vector<std::uint8_t>& bytes) {
    const std::filesystem::path file =
        NativeBrige::WriteScreenshot(ScreenshotFolder(), filename, bytes, "AndroidManager");
    // The scan has to follow the write because it needs the final file name, which may carry a
    // number suffix. A failed write throws before this call.
    mCurrentActivity().Call("scanFile", {file.string()});
    return file;
}

} // namespace upright
