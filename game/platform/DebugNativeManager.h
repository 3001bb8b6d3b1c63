/*
 * Lets the game run without a host by giving both native interfaces do-nothing answers.
 * NativeBrige hands out the single instance while the Debug kind is selected, and callers use it
 * like the other managers.
 */
#pragma once
#include "game/core/Singleton.h"
#include "game/platform/IADProcessor.h"
#include "game/platform/INativeInterface.h"

namespace upright {

// The native interfaces with no host at all: every call does nothing, questions answer true.
class DebugNativeManager : public Singleton<DebugNativeManager>,
                           public IADProcessor,
                           public INativeInterface {
public:
    void Init() override {}
    void OpenAd(const std::string&) override {}
    void CloseAd(const std::string&) override {}
    void HideAd(const std::string&) override {}
    void LoadAd(const std::string&) override {}
    bool IsBannerShow() override { return true; }

    void Vibrate(std::int64_t) override {}
    void ReportEvent(const std::string&) override {}
    void RebootDevice() override {}
    bool RequestStoreReview() override { return true; }
    std::filesystem::path CaptureScreenShot(const std::string&, const std::vector<std::uint8_t>&) override {
        // CaptureRoutine takes an empty path as a success whose place is unknown, so its done
        // callback gets true although no file was written.
        return {};
    }

private:
    friend class Singleton<DebugNativeManager>;
    DebugNativeManager() = default;
};

} // namespace upright
