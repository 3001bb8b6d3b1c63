#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/host/AdSimSettings.h"

namespace engine {

// The desktop host's ad networks: answers the host's ad methods ("openAd", "loadAd", "closeAd", "hideAd",
// "isBannerShow") the way phone networks do, with JSON result messages posted to the scene object
// "ADManager" ("OnAdCallback"). A video plays for its countdown; with a player present (the window's ad
// overlay) the player closes it, otherwise it completes or closes early on the clock as the settings say.
// Times are the game clock's unscaled seconds, given to each call. Main thread only.
class SimulatedAdNetworks {
public:
    // The result codes the host sends (the game's ad states).
    enum Code { READY = 0, ERROR = 2, COMPLETE = 3, CLOSE = 4, NO_AD = 8, SHOW = 9 };

    // What the overlay draws: the full-screen ad on screen, if any.
    struct FullScreenAd {
        std::uint64_t id = 0;
        std::string adName;
        std::string channel;
        std::string adType; // "VIDEO", "INTERSTITIALVIDEO", "INTERSTITIAL", ...
        bool video = false;
        double shownAt = 0;
        double length = 0; // the countdown of a video
        bool rewarded = false;
    };

    explicit SimulatedAdNetworks(AdSimSettings settings = {});

    void SetSettings(const AdSimSettings& settings);
    const AdSimSettings& Settings() const { return m_Settings; }
    // Whether a player closes the full-screen ads (the window's overlay) rather than the clock.
    void SetPlayerPresent(bool present) { m_PlayerPresent = present; }

    void OpenAd(const std::string& request, double now);
    void LoadAd(const std::string& request, double now);
    // "BANNER" takes the banner away (a Close result); other types close the full-screen ad.
    void CloseAd(const std::string& adType, double now);
    // "BANNER" hides the banner until it is opened again.
    void HideAd(const std::string& adType);
    bool IsBannerShow() const { return m_BannerShown; }

    // Answers what is due: loads that finished, videos that ended, closes on the clock.
    void Tick(double now);

    // The player's close of the full-screen ad: after a video's countdown the reward, then the close;
    // before it, the close alone.
    void PlayerClose(double now);
    const std::optional<FullScreenAd>& Showing() const { return m_Showing; }
    // Seconds left of the video's countdown (0 when none or over).
    double CountdownLeft(double now) const;

    // Preloaded ads kept (tests).
    std::size_t CachedCount() const { return m_Cache.size(); }
    // Loads in progress (tests).
    std::size_t LoadingCount() const { return m_Loads.size(); }

private:
    struct Request {
        std::string adName, channel, adType, adPos;
        bool justCache = false;
    };
    struct Load {
        Request request;
        double due = 0;
    };
    struct Cached {
        std::string channel, adType;
        double loadedAt = 0;
    };

    static std::optional<Request> ParseRequest(const std::string& text, std::string* error);
    void Post(const Request& request, int code, int errorCode = 0, const std::string& msg = "") const;
    void Present(const Request& request, double now);
    bool TakeCached(const Request& request, double now);
    void FinishLoad(const Load& load, double now);
    void EndShowing(double now, bool completed);

    AdSimSettings m_Settings;
    std::mt19937_64 m_Random;
    bool m_PlayerPresent = false;
    std::vector<Load> m_Loads;
    std::vector<Cached> m_Cache;
    std::optional<FullScreenAd> m_Showing;
    std::uint64_t m_NextId = 1;
    bool m_BannerShown = false;
    std::optional<Request> m_Banner;
};

} // namespace engine
