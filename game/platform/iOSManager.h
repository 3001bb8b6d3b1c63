#pragma once
#include "game/core/Singleton.h"
#include "game/platform/IADProcessor.h"
#include "game/platform/INativeInterface.h"

namespace upright {

// The native interfaces for an iOS host: only ad loads are logged and screenshots land in the
// persistent-data folder.
class iOSManager : public Singleton<iOSManager>, public IADProcessor, public INativeInterface {
public:
    void Init() override {}
    void OpenAd(const std::string&) override {}
    void CloseAd(const std::string&) override {}
    void HideAd(const std::string&) override {}
    void LoadAd(const std::string& jsonStr) override;
    bool IsBannerShow() override { return true; }

    void Vibrate(std::int64_t) override {}
    void ReportEvent(const std::string&) override {}
    void RebootDevice() override {}
    bool RequestStoreReview() override { return true; }
    std::filesystem::path CaptureScreenShot(const std::string& filename,
                                            const std::vector<std::uint8_t>& bytes) override;

private:
    friend class Singleton<iOSManager>;
    iOSManager() = default;
};

} // namespace upright
