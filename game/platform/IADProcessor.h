#pragma once
#include <string>

namespace upright {

// The host's ad transport: requests go out as JSON texts, results come back as messages to "ADManager".
class IADProcessor {
public:
    virtual ~IADProcessor() = default;
    virtual void Init() = 0;
    virtual void OpenAd(const std::string& adName) = 0;
    virtual void CloseAd(const std::string& adType) = 0;
    virtual void HideAd(const std::string& adType) = 0;
    virtual void LoadAd(const std::string& adName) = 0;
    virtual bool IsBannerShow() = 0;
};

} // namespace upright
