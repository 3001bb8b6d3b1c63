#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "engine/host/IHost.h"
#include "game/core/Singleton.h"
#include "game/platform/IADProcessor.h"
#include "game/platform/INativeInterface.h"

namespace upright {

// The game's side of the host application: every call becomes a call of the host method of that name.
// Host failures (HostError) reach the caller.
class AndroidManager : public Singleton<AndroidManager>, public IADProcessor, public INativeInterface {
public:
    void Init() override {}
    void OpenAd(const std::string& adName) override;
    void CloseAd(const std::string& adType) override;
    void HideAd(const std::string& adType) override;
    void LoadAd(const std::string& adName) override;
    bool IsBannerShow() override;

    void Vibrate(std::int64_t duration) override;
    void ReportEvent(const std::string& data) override;
    void RebootDevice() override;
    // The host has no rating prompt of its own: always granted, no host call.
    bool RequestStoreReview() override { return true; }
    // Writes the picture into the screenshot folder and tells the host's media scanner about it.
    std::filesystem::path CaptureScreenShot(const std::string& filename,
                                            const std::vector<std::uint8_t>& bytes) override;

    // The bytes of a file of the application package ("UIAssetMap.json", "Table/Txt.csv").
    std::vector<std::uint8_t> ReadByteFromAssets(const std::string& path);

    // The folder screenshots go to: on Android (storage root)/Pictures/Screenshots/ derived from the
    // persistent-data path, elsewhere the user's pictures folder + Screenshots/.
    static std::filesystem::path ScreenshotFolder();
    // Android's form: the persistent-data path up to its first "Android" + "/Pictures/Screenshots/".
    // Throws std::invalid_argument for a path without "Android".
    static std::filesystem::path AndroidScreenshotFolder(const std::string& persistentDataPath);

private:
    friend class Singleton<AndroidManager>;
    AndroidManager() = default;
    // The host the calls go to.
    static engine::IHost& mCurrentActivity();
};

} // namespace upright
