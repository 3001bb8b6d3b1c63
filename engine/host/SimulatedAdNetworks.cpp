/*
 * Simulates ad loading, display and closing as a small state machine driven by the times its
 * callers pass in. A request is parsed, then either served from m_Cache or queued in m_Loads; Tick
 * later hands due loads to FinishLoad, which draws success or failure and either caches the ad or
 * presents it. The full-screen ad sits in m_Showing until EndShowing clears it, while the banner
 * is tracked separately. Results leave through Post, and loads and countdowns make no progress
 * unless Tick is called.
 */
#include "engine/host/SimulatedAdNetworks.h"

#include <algorithm>
#include <chrono>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/MessageRouter.h"

namespace engine {
namespace {

// Only these two types get a countdown and a COMPLETE result; other full-screen types just show
// and close.
bool IsVideo(const std::string& adType) {
    return adType == "VIDEO" || adType == "INTERSTITIALVIDEO";
}

std::uint64_t SeedOf(const AdSimSettings& settings) {
    // A nonzero seed repeats the same sequence of fills and failures. Zero takes the clock's tick
    // count, so runs differ.
    return settings.seed != 0
               ? settings.seed
               : static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

} // namespace

SimulatedAdNetworks::SimulatedAdNetworks(AdSimSettings settings)
    : m_Settings(std::move(settings)), m_Random(SeedOf(m_Settings)) {}

// The generator restarts from the new seed. Loads already queued keep the due time computed from
// the old settings.
void SimulatedAdNetworks::SetSettings(const AdSimSettings& settings) {
    m_Settings = settings;
    m_Random.seed(SeedOf(m_Settings));
}

std::optional<SimulatedAdNetworks::Request> SimulatedAdNetworks::ParseRequest(const std::string& text,
                                                                              std::string* error) {
    // A missing required key or a wrong type throws inside the try and becomes nullopt with the
    // reason in error. Only adPos may be absent, and is then empty.
    try {
        const nlohmann::json json = nlohmann::json::parse(text);
        Request request;
        request.adName = json.at("adName").get<std::string>();
        request.channel = json.at("channel").get<std::string>();
        request.adType = json.at("adType").get<std::string>();
        request.adPos = json.value("adPos", std::string());
        const nlohmann::json& justCache = json.at("justCache");
        // A phone host takes a boolean, other hosts 0 or 1.
        request.justCache = justCache.is_boolean() ? justCache.get<bool>() : justCache.get<int>() != 0;
        return request;
    } catch (const nlohmann::json::exception& failure) {
        *error = failure.what();
        return std::nullopt;
    }
}

void SimulatedAdNetworks::Post(const Request& request, int code, int errorCode,
                               const std::string& msg) const {
    // The ordered type writes the keys in the order they are set here.
    nlohmann::ordered_json result;
    result["type"] = request.adType;
    result["name"] = request.adName;
    result["channel"] = request.channel;
    result["code"] = code;
    result["justCache"] = request.justCache;
    result["errorCode"] = errorCode;
    result["msg"] = msg;
    MessageRouter::Post("ADManager", "OnAdCallback", result.dump());
}

void SimulatedAdNetworks::OpenAd(const std::string& text, double now) {
    std::string error;
    std::optional<Request> request = ParseRequest(text, &error);
    if (!request) {
        Log::Warning("DesktopHost: openAd with a bad request (" + error + "): " + text);
        // With no parsed request to echo, the result carries placeholder names, so the caller
        // still gets an answer to its call.
        Request unknown{"none", "", "UNKNOW", "", false};
        Post(unknown, ERROR, static_cast<int>(AdSimSettings::Failure::InvalidRequest),
             AdSimSettings::FailureText(AdSimSettings::Failure::InvalidRequest));
        return;
    }
    // The method decides, not the sender's flag: FinishLoad reads justCache to choose between
    // presenting the ad and caching it.
    request->justCache = false;
    // A cached ad is presented within this call. Otherwise the request waits: opened at 10 with
    // loadSeconds 2, it is due at 12.
    if (TakeCached(*request, now)) {
        Present(*request, now);
        return;
    }
    m_Loads.push_back({*request, now + m_Settings.loadSeconds});
}

void SimulatedAdNetworks::LoadAd(const std::string& text, double now) {
    std::string error;
    std::optional<Request> request = ParseRequest(text, &error);
    if (!request) {
        Log::Warning("DesktopHost: loadAd with a bad request (" + error + "): " + text);
        Request unknown{"none", "", "UNKNOW", "", true};
        Post(unknown, ERROR, static_cast<int>(AdSimSettings::Failure::InvalidRequest),
             AdSimSettings::FailureText(AdSimSettings::Failure::InvalidRequest));
        return;
    }
    request->justCache = true;
    // Only preloads with the same channel and adName count as duplicates; a pending openAd does
    // not block one. The repeated request gets no message of its own, as the first load's result
    // answers for both.
    const bool loading = std::any_of(m_Loads.begin(), m_Loads.end(), [&](const Load& load) {
        return load.request.justCache && load.request.channel == request->channel &&
               load.request.adName == request->adName;
    });
    if (loading) {
        return; // a network loads one ad of a placement at a time
    }
    m_Loads.push_back({*request, now + m_Settings.loadSeconds});
}

bool SimulatedAdNetworks::TakeCached(const Request& request, double now) {
    // Stale ads are dropped here and not in Tick, so CachedCount can include expired ones until
    // the next openAd. An ad exactly at the maximum age is still kept.
    std::erase_if(
        m_Cache, [&](const Cached& cached) { return now - cached.loadedAt > m_Settings.cacheMaxAgeSeconds; });
    // The match is on channel and type, not on adName, so an ad preloaded under one name can serve
    // another. New ads are appended, so the oldest match goes first, and it is removed because an
    // ad is used once.
    const auto found = std::find_if(m_Cache.begin(), m_Cache.end(), [&](const Cached& cached) {
        return cached.channel == request.channel && cached.adType == request.adType;
    });
    if (found == m_Cache.end()) {
        return false;
    }
    m_Cache.erase(found);
    return true;
}

void SimulatedAdNetworks::FinishLoad(const Load& load, double now) {
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    // A fillRate of 0 fails without drawing a number. With 0.7, a draw of 0.65 fills and 0.7 does
    // not.
    const bool filled = m_Settings.fillRate > 0 && chance(m_Random) < m_Settings.fillRate;
    if (!filled) {
        const std::map<AdSimSettings::Failure, double> noFill = {{AdSimSettings::Failure::NoFill, 1.0}};
        const auto& failures = m_Settings.failures.empty() ? noFill : m_Settings.failures;
        double total = 0;
        for (const auto& [failure, weight] : failures) {
            total += weight;
        }
        // Weighted pick: with weights 1 and 3 the total is 4, and a chance of 0.5 gives draw 2.
        // That is not below 1, so 1 is subtracted, and the remaining 1 is below 3, which selects
        // the second failure. If rounding exhausts the loop, the last one stands.
        double draw = chance(m_Random) * total;
        AdSimSettings::Failure failure = AdSimSettings::Failure::NoFill;
        for (const auto& [code, weight] : failures) {
            failure = code;
            if (draw < weight) {
                break;
            }
            draw -= weight;
        }
        Post(load.request, failure == AdSimSettings::Failure::NoFill ? NO_AD : ERROR,
             static_cast<int>(failure), AdSimSettings::FailureText(failure));
        return;
    }
    if (load.request.justCache) {
        // The age counts from the moment the load finished, not from the request.
        m_Cache.push_back({load.request.channel, load.request.adType, now});
        Post(load.request, READY);
        return;
    }
    Present(load.request, now);
}

void SimulatedAdNetworks::Present(const Request& request, double now) {
    // The banner does not use m_Showing, so it can be up together with a full-screen ad.
    if (request.adType == "BANNER") {
        m_Banner = request;
        m_BannerShown = true;
        Post(request, SHOW);
        return;
    }
    if (m_Showing) {
        // One full-screen ad at a time, as on a phone.
        Post(request, ERROR, static_cast<int>(AdSimSettings::Failure::InternalError),
             "an ad is already showing");
        return;
    }
    FullScreenAd ad;
    ad.id = m_NextId++;
    ad.adName = request.adName;
    ad.channel = request.channel;
    ad.adType = request.adType;
    ad.video = IsVideo(request.adType);
    ad.shownAt = now;
    ad.length = ad.video ? m_Settings.videoSeconds : 0;
    m_Showing = ad;
    Post(request, SHOW);
}

double SimulatedAdNetworks::CountdownLeft(double now) const {
    if (!m_Showing || !m_Showing->video) {
        return 0;
    }
    // A video shown at 10 with length 15 has 7 seconds left at 18, and 0 from 25 on.
    return std::max(0.0, m_Showing->shownAt + m_Showing->length - now);
}

void SimulatedAdNetworks::EndShowing(double now, bool completed) {
    (void)now;
    // Requires an ad in m_Showing. The copy is taken before the reset because the results below
    // still need its names.
    const FullScreenAd ad = *m_Showing;
    m_Showing.reset();
    const Request request{ad.adName, ad.channel, ad.adType, "", false};
    // The rewarded flag keeps COMPLETE from being posted twice: when Tick has already granted it,
    // only CLOSE follows.
    if (ad.video && completed && !ad.rewarded) {
        Post(request, COMPLETE);
    }
    Post(request, CLOSE);
}

void SimulatedAdNetworks::PlayerClose(double now) {
    if (!m_Showing) {
        return;
    }
    // The countdown is checked again here, so a close that comes after the video's end but before
    // the next Tick still earns the reward.
    EndShowing(now, CountdownLeft(now) <= 0);
}

void SimulatedAdNetworks::CloseAd(const std::string& adType, double now) {
    if (adType == "BANNER") {
        // A hidden banner is still held in m_Banner, so closing it posts CLOSE too. Without a
        // banner nothing is posted.
        if (m_Banner) {
            m_BannerShown = false;
            Post(*m_Banner, CLOSE);
            m_Banner.reset();
        }
        return;
    }
    if (m_Showing && m_Showing->adType == adType) {
        // A close requested by the application never adds COMPLETE; the reward counts only if Tick
        // had posted it already. A type other than the one showing is ignored.
        EndShowing(now, false);
    }
}

void SimulatedAdNetworks::HideAd(const std::string& adType) {
    if (adType == "BANNER") {
        // Hiding posts no result and keeps m_Banner, so a later closeAd still has a request to
        // answer.
        m_BannerShown = false;
    }
}

void SimulatedAdNetworks::Tick(double now) {
    // Loads answer in the order they were asked; a finish may start another.
    std::vector<Load> due;
    // Due loads are copied out before any is finished, so m_Loads is already consistent when
    // FinishLoad runs. A load due exactly at now is taken.
    std::erase_if(m_Loads, [&](const Load& load) {
        if (load.due > now) {
            return false;
        }
        due.push_back(load);
        return true;
    });
    for (const Load& load : due) {
        FinishLoad(load, now);
    }
    // An ad presented by the loop above is already visible here, so one of zero length can show
    // and end in the same tick.
    if (!m_Showing) {
        return;
    }
    if (m_Showing->video && !m_Showing->rewarded && CountdownLeft(now) <= 0) {
        // Networks grant the reward when the video ends, before the player closes it.
        m_Showing->rewarded = true;
        Post({m_Showing->adName, m_Showing->channel, m_Showing->adType, "", false}, COMPLETE);
    }
    // With a player present the clock closes nothing: the ad stays up until PlayerClose or
    // CloseAd.
    if (m_PlayerPresent) {
        return;
    }
    const double shown = now - m_Showing->shownAt;
    if (!m_Showing->video) {
        if (shown >= m_Settings.interstitialSeconds) {
            EndShowing(now, false);
        }
    } else if (m_Showing->rewarded) {
        EndShowing(now, true);
    } else if (m_Settings.watch == AdSimSettings::Watch::Early && shown >= m_Settings.earlyCloseSeconds) {
        EndShowing(now, false);
    }
}

} // namespace engine
