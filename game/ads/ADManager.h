#pragma once
#include <deque>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/ads/AdResult.h"
#include "game/core/ComponentSingleton.h"
#include "game/core/EventController.h"
#include "game/core/IManager.h"
#include "game/core/ManagerAttribute.h"

namespace upright {

class IADProcessor;

// The game's one entry point for ads. Opens placements by name on a channel the strategy picks, sends the
// requests to the host's ad transport, decodes the host's result messages ("OnAdCallback" on this
// object), retries failures on the next channel by priority, keeps the preloaded channels per ad type,
// remembers completed views and hands every result to its one listener. Main thread only.
class ADManager : public ComponentSingleton<ADManager>, public IManager, public ManagerAttribute {
public:
    using Listener = Callback<const AdResult&>;

    // Preloads per type beyond which no new preload is requested.
    static constexpr int AD_CACHE_MAX = 1;
    // Seconds of real time after a video's Close within which its reward still counts (networks that
    // report the two the other way round); the Close is then handed on again, completed.
    static constexpr double REWARD_GRACE_SECONDS = 1.0;

    ADManager();
    std::string_view TypeName() const override { return "ADManager"; }

    // The strategy (shipped copy, then the download), the GIF list, then the host's ad layer.
    void Init() override;
    void Release() override {}

    // The one result listener (the game manager); a later call replaces it.
    static void SetListener(const Listener& listener);
    // Opens the placement, subject to its show ratio.
    static void OpenAd(const std::string& adName);
    // Opens the placement on any channel that shows it at all, without a ratio roll.
    static void OpenAd100Percent(const std::string& adName);
    // Preloads a placement of the same type.
    static void LoadAd(const std::string& adName);
    static void CloseAd(const std::string& adType);
    static void HideAd(const std::string& adType);
    static bool IsBannerShow();
    // Whether the last open of the placement ended in a completed view (until its Close was handed on).
    static bool IsVideoAdSuccess(const std::string& adName);

    // The host's result message.
    void OnAdCallback(const std::string& dataStr);
    // Takes a decoded result as OnAdCallback does: records it, retries a failure, then hands it on.
    static void Deliver(const AdResult& result);
    // Hands a result to the listener at once.
    static void DispatchAdEvent(const AdResult& adResult);

    // Decodes a result message; one that does not decode gives an Error result of placement "none" and
    // the error text in error.
    static AdResult DecodeResult(const std::string& dataStr, std::string* error = nullptr);
    // The open (justCache false) or load request text for the placement on the channel.
    static std::string RequestMessage(const std::string& channel, const std::string& adName, bool justCache);

    // Retries made in the current failure run of the type (tests).
    static int RetryCount(AdType type);
    // Channels holding a preloaded ad of the type (tests).
    static std::size_t CachedCount(const std::string& typeName);
    // Forgets the listener, tables and held results (tests).
    static void ResetForTests();

private:
    static IADProcessor& ADProcessor();
    static bool ShouldCallNative(const std::string& adName);
    static std::string FetchCacheProxy(const std::string& adName);
    static void OpenAdInternal(const std::string& channel, const std::string& adName);
    static void LoadAdInternal(const std::string& channel, const std::string& adName);
    static void Send(const std::string& channel, const std::string& adName, bool justCache);
    static bool CheckCacheReachMax(const std::string& adName);
    static void CacheAd(const AdResult& result);
    static bool RetryOnNextChannel(const AdResult& result);
    static void GrantLateReward(const std::string& adName);

    static inline Listener m_listenerRef;
    static inline std::map<std::string, bool> m_preVideoResult;
    // Type name → channels with a preloaded ad, oldest first; in the order the types were first cached.
    static inline std::vector<std::pair<std::string, std::deque<std::string>>> m_adCacheQueue;
    static inline std::map<AdType, int> m_retryMap = {
        {AdType::BANNER, 0}, {AdType::VIDEO, 0}, {AdType::INTERSTITIALVIDEO, 0}};
    // Video Closes handed on without a completed view, with when (unscaled seconds), by placement.
    static inline std::map<std::string, std::pair<AdResult, double>> m_unrewarded;
    // Placements whose current view has been rewarded.
    static inline std::set<std::string> m_rewarded;
};

} // namespace upright
