/*
 * Chooses an ad channel for each placement, sends the request as JSON to the native ad processor
 * and turns the JSON replies into events for one listener. Opening prefers a channel that was
 * preloaded earlier and otherwise asks the strategy. Replies enter at OnAdCallback, are decoded
 * and pass through Deliver, which retries failures on further channels, queues preloaded ads and
 * settles video rewards before or after the listener is told. Reward state is kept by placement
 * name, while retry counts and preloaded channels are kept by ad type.
 */
#include "game/ads/ADManager.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/NetworkReachability.h"
#include "game/ads/ADStrategy.h"
#include "game/ads/GifADManager.h"
#include "game/core/ClassExtensions.h"
#include "game/platform/NativeBrige.h"

namespace upright {
namespace {

using CE = ClassExtensions;
using Json = nlohmann::ordered_json;

// These are the states for which Deliver tries another channel. NetworkError, NoChannel and Miss
// are not among them and go straight to the listener.
bool IsFailure(AdState state) {
    return state == AdState::Error || state == AdState::NoAD || state == AdState::Miss_Channel;
}

bool IsVideoType(AdType type) {
    return type == AdType::VIDEO || type == AdType::INTERSTITIALVIDEO;
}

// Accepts the type's name or its number written as text, so "0" means the enum's first value. The
// loop relies on the values running without gaps from 0 to UNKNOW, which is itself accepted. Any
// other text throws.
AdType ParseType(const std::string& text) {
    for (int value = 0; value <= static_cast<int>(AdType::UNKNOW); ++value) {
        const auto type = static_cast<AdType>(value);
        if (text == AdTypeName(type) || text == std::to_string(value)) {
            return type;
        }
    }
    throw std::invalid_argument("\"type\" " + text + " is not an ad type");
}

// A text member; an object or array where a text belongs is a wrong message, not a text.
std::string TextMember(const Json& json, const std::string& key) {
    // at() throws for a missing key, so callers meet a missing member and one of the wrong kind in
    // the same way, as an exception.
    const Json& value = json.at(key);
    if (value.is_object() || value.is_array() || value.is_null()) {
        throw std::invalid_argument("\"" + key + "\" is not a text");
    }
    return CE::TextOf(value);
}

} // namespace

ADManager::ADManager() {
    SetWantsFrameHooks(false);
    RegisterMessage("OnAdCallback", [this](const std::string& data) { OnAdCallback(data); });
}

void ADManager::Init() {
    ADStrategy::InitStrategyConfig();
    GifADManager::Init();
    ADProcessor().Init();
}

IADProcessor& ADManager::ADProcessor() {
    return NativeBrige::ADProcessor();
}

void ADManager::SetListener(const Listener& listener) {
    m_listenerRef = listener;
}

// More than a test: it also clears the placement's reward state and, when offline, sends the
// NetworkError event itself. Callers just return on false, or the listener would hear of it twice.
// The clearing comes first, so an attempt made offline also forgets the last view.
bool ADManager::ShouldCallNative(const std::string& adName) {
    // A new view of the placement starts.
    m_preVideoResult[adName] = false;
    m_unrewarded.erase(adName);
    m_rewarded.erase(adName);
    if (engine::NetworkReachability::Current() == engine::NetworkReachability::Status::NotReachable) {
        AdResult result(adName);
        result.state = AdState::NetworkError;
        result.type = AdType::UNKNOW;
        DispatchAdEvent(result);
        return false;
    }
    return true;
}

void ADManager::OpenAd(const std::string& adName) {
    engine::Log::Info("ADManager.OpenAd: " + adName);
    if (!ShouldCallNative(adName)) {
        engine::Log::Error("OpenAd->!ShouldCallNative: " + adName);
        return;
    }
    if (!ADStrategy::HasConfigChannel()) {
        AdResult result(adName);
        result.state = AdState::NoChannel;
        DispatchAdEvent(result);
        return;
    }
    // A match is taken out of the queue at this point, before CanShow is asked, so it is used up
    // even if the ad is then not shown.
    std::string channel = FetchCacheProxy(adName);
    if (channel.empty()) {
        channel = ADStrategy::GetCurChannel();
    }
    try {
        if (ADStrategy::CanShow(channel, adName)) {
            OpenAdInternal(channel, adName);
            return;
        }
        // The channel lists the placement, but the strategy decided against showing it this time.
        AdResult result(adName);
        result.state = AdState::Miss;
        result.channel = channel;
        result.type = ParseType(ADStrategy::GetAdType(channel, adName));
        DispatchAdEvent(result);
    } catch (const std::exception& error) {
        // The strategy does not list the placement on this channel: the player hears "no ad".
        engine::Log::Error("ADManager.OpenAd error: " + std::string(error.what()));
        AdResult result(adName);
        result.state = AdState::Error;
        result.channel = channel;
        DispatchAdEvent(result);
    }
}

// Unlike OpenAd, this never asks CanShow, so no Miss can result. Without a preloaded channel it
// takes one the strategy finds for this placement, not the current channel.
void ADManager::OpenAd100Percent(const std::string& adName) {
    if (!ShouldCallNative(adName)) {
        return;
    }
    std::string channel = FetchCacheProxy(adName);
    if (channel.empty()) {
        channel = ADStrategy::GetValidChannelByAdName(adName);
    }
    if (channel.empty()) {
        // No channel shows the placement: a request without a channel would go nowhere.
        engine::Log::Error("ADManager.OpenAd100Percent: no channel shows " + adName);
        AdResult result(adName);
        result.state = AdState::NoChannel;
        DispatchAdEvent(result);
        return;
    }
    OpenAdInternal(channel, adName);
}

void ADManager::LoadAd(const std::string& adName) {
    engine::Log::Info("ADManager.LoadAd: " + adName);
    // The network is tested here directly because ShouldCallNative would wipe the reward state of
    // a view that may still be open. justCache tells the listener that the event concerns a
    // preload.
    if (engine::NetworkReachability::Current() == engine::NetworkReachability::Status::NotReachable) {
        AdResult result(adName);
        result.state = AdState::NetworkError;
        result.type = AdType::UNKNOW;
        result.justCache = true;
        DispatchAdEvent(result);
        return;
    }
    std::string name;
    try {
        // The strategy may name a different placement to preload. From here on the request and its
        // events carry that name; if the lookup throws or returns nothing, the requested one is
        // kept.
        name = ADStrategy::GetRandomCacheAdByType(adName);
    } catch (const std::exception& error) {
        engine::Log::Error("ADManager.LoadAd error: " + std::string(error.what()));
    }
    if (name.empty()) {
        name = adName;
    }
    if (!ADStrategy::HasConfigChannel()) {
        AdResult result(name);
        result.state = AdState::NoChannel;
        result.type = AdType::UNKNOW;
        DispatchAdEvent(result);
        return;
    }
    if (CheckCacheReachMax(name)) {
        engine::Log::Info("LoadAd reachMax: " + name);
        return;
    }
    LoadAdInternal(ADStrategy::GetCurChannel(), name);
}

void ADManager::CloseAd(const std::string& adType) {
    ADProcessor().CloseAd(adType);
}

void ADManager::HideAd(const std::string& adType) {
    ADProcessor().HideAd(adType);
}

bool ADManager::IsBannerShow() {
    return ADProcessor().IsBannerShow();
}

// For a video this is true only from its success until its Close event has been handled, so a
// listener has to ask while handling Close. A placement without an entry counts as not successful.
bool ADManager::IsVideoAdSuccess(const std::string& adName) {
    const auto found = m_preVideoResult.find(adName);
    return found != m_preVideoResult.end() && found->second;
}

// Takes the oldest preloaded channel on which the placement has the same ad type as the queue.
// Only the front of each queue is looked at. The listener gets a Ready event before the ad is
// opened, and an empty return means that nothing fitted.
std::string ADManager::FetchCacheProxy(const std::string& adName) {
    for (auto& [typeName, queue] : m_adCacheQueue) {
        if (queue.empty()) {
            continue;
        }
        const std::string channel = queue.front();
        std::string type;
        try {
            type = ADStrategy::GetAdType(channel, adName);
        } catch (const std::exception&) {
            continue; // the preloaded channel does not list this placement
        }
        if (type != typeName) {
            continue;
        }
        // Removed before the event goes out, so a listener that opens another ad from inside it
        // cannot be given the same entry.
        queue.pop_front();
        AdResult result(adName);
        result.state = AdState::Ready;
        result.channel = channel;
        result.type = ParseType(typeName);
        DispatchAdEvent(result);
        engine::Log::Info("FetchCacheProxy: " + channel + " - " + adName);
        return channel;
    }
    return "";
}

// Returns true when the queue for the placement's type already holds AD_CACHE_MAX entries. The
// listener is then told Ready as if a preload had just finished, but the event bypasses Deliver,
// so the queue does not grow.
bool ADManager::CheckCacheReachMax(const std::string& adName) {
    for (const auto& [typeName, queue] : m_adCacheQueue) {
        if (queue.empty()) {
            continue;
        }
        std::string type;
        try {
            type = ADStrategy::GetAdType(queue.front(), adName);
        } catch (const std::exception&) {
            continue;
        }
        if (type != typeName || static_cast<int>(queue.size()) < AD_CACHE_MAX) {
            continue;
        }
        AdResult result(adName);
        result.state = AdState::Ready;
        result.channel = queue.front();
        result.type = ParseType(typeName);
        result.justCache = true;
        DispatchAdEvent(result);
        return true;
    }
    return false;
}

// The strategy lookups can throw for a placement the channel does not list; Send catches that, and
// so must any new caller.
std::string ADManager::RequestMessage(const std::string& channel, const std::string& adName, bool justCache) {
    Json request;
    request["adName"] = adName;
    request["channel"] = channel;
    request["adType"] = ADStrategy::GetAdType(channel, adName);
    request["adPos"] = ADStrategy::GetPosID(channel, adName);
    request["fallback"] = ADStrategy::FallbackChannel();
#if defined(__ANDROID__)
    // Android is sent true or false here, other platforms 1 or 0.
    request["justCache"] = justCache;
#else
    request["justCache"] = justCache ? 1 : 0;
#endif
    return request.dump();
}

void ADManager::Send(const std::string& channel, const std::string& adName, bool justCache) {
    std::string text;
    try {
        text = RequestMessage(channel, adName, justCache);
    } catch (const std::exception& error) {
        engine::Log::Error("ADManager: cannot request " + adName + " on " + channel + ": " + error.what());
        // This error goes directly to the listener and not through Deliver, so a request that
        // cannot be built does not set off a retry.
        AdResult result(adName);
        result.state = AdState::Error;
        result.channel = channel;
        result.justCache = justCache;
        DispatchAdEvent(result);
        return;
    }
    engine::Log::Info((justCache ? "LoadAdInternal: " : "OpenAdInternal: ") + text);
    if (justCache) {
        ADProcessor().LoadAd(text);
    } else {
        ADProcessor().OpenAd(text);
    }
}

void ADManager::OpenAdInternal(const std::string& channel, const std::string& adName) {
    Send(channel, adName, false);
}

void ADManager::LoadAdInternal(const std::string& channel, const std::string& adName) {
    Send(channel, adName, true);
}

// Does not let a malformed message escape as an exception: the result is then an Error for the
// placement "none", and the reason goes into error if that is not null. The string should be empty
// on entry, because a non-object message is only explained when nothing stands there yet.
AdResult ADManager::DecodeResult(const std::string& dataStr, std::string* error) {
    Json json;
    try {
        json = Json::parse(dataStr);
    } catch (const nlohmann::json::exception& parseError) {
        if (error != nullptr) {
            *error = parseError.what();
        }
        json = Json(dataStr); // logged as a JSON text
    }
    if (json.is_object()) {
        try {
            AdResult result(TextMember(json, "name"));
            result.type = ParseType(TextMember(json, "type"));
            result.channel = TextMember(json, "channel");
            const int code = CE::GetInt(json, "code");
            // Checked before the cast, so the state is always within the enum's range from 0 to
            // Unknow.
            if (code < 0 || code > static_cast<int>(AdState::Unknow)) {
                throw std::invalid_argument("\"code\" " + std::to_string(code) + " is not an ad state");
            }
            result.state = static_cast<AdState>(code);
            result.justCache = CE::OptBool(json, "justCache", false);
            result.errorCode = CE::OptInt(json, "errorCode", 0);
            result.msg = json.contains("msg") ? TextMember(json, "msg") : "";
            return result;
        } catch (const std::exception& decodeError) {
            if (error != nullptr) {
                *error = decodeError.what();
            }
        }
    } else if (error != nullptr && error->empty()) {
        *error = "the message is not a JSON object";
    }
    AdResult result("none");
    result.type = AdType::UNKNOW;
    result.state = AdState::Error;
    if (json.is_object()) {
        // The two members are recovered separately, so a bad errorCode does not cost the msg. A
        // message of {"code":1,"msg":"x"} has no name and ends up here, still reporting "x".
        try {
            result.errorCode = CE::OptInt(json, "errorCode", 0);
        } catch (const std::exception&) {
        }
        try {
            result.msg = json.contains("msg") ? TextMember(json, "msg") : "";
        } catch (const std::exception&) {
        }
    }
    if (error != nullptr) {
        *error = "parse ad result error: " + json.dump(-1, ' ', false, Json::error_handler_t::replace) +
                 " - " + *error;
    }
    return result;
}

void ADManager::OnAdCallback(const std::string& dataStr) {
    engine::Log::Info("ADManager.OnAdCallback: " + dataStr);
    std::string error;
    // Even an undecodable message is delivered, as an Error, so the listener is not left waiting.
    const AdResult result = DecodeResult(dataStr, &error);
    if (!error.empty()) {
        engine::Log::Error(error);
    }
    Deliver(result);
}

// Sends a failed request again on the next fallback channel and returns true if it did; on false
// the caller reports the failure. The count for the ad type serves as the index: with three
// channels, three failures in a row try 0, 1 and 2, and a fourth is refused.
bool ADManager::RetryOnNextChannel(const AdResult& result) {
    int& count = m_retryMap[result.type];
    if (count >= ADStrategy::ChannelCount()) {
        return false;
    }
    const std::string channel = ADStrategy::GetFallBackVideoChannel(count);
    // Counted before the channel is examined, so one that proves unusable is not tried again by
    // the next failure.
    ++count;
    if (channel.empty()) {
        return false;
    }
    try {
        // A ratio of zero means the strategy gives this channel no share of the placement.
        if (ADStrategy::IsAdRatioEqualsZero(channel, result.adName)) {
            return false;
        }
    } catch (const std::exception&) {
        return false; // the channel does not list the placement ("none" of an undecodable message)
    }
    Send(channel, result.adName, result.justCache);
    return true;
}

// The order of the steps matters. The success flag is set before the listener hears of the event,
// a retried failure returns before any event is sent, and the reward is marked as spent only after
// the Close has been dispatched, because the listener reads the flag during it.
void ADManager::Deliver(const AdResult& result) {
    const bool completes = result.state == AdState::Success || result.state == AdState::Complete;
    // A placement already rewarded in this view does not get its flag back when a second success
    // arrives.
    if (completes && !m_rewarded.contains(result.adName)) {
        m_preVideoResult[result.adName] = true;
    }
    if (IsFailure(result.state) && RetryOnNextChannel(result)) {
        return;
    }
    // START_LOAD says nothing about the outcome, so it leaves the count alone; resetting there
    // would let failing channels be retried without end.
    if (!IsFailure(result.state) && result.state != AdState::START_LOAD) {
        m_retryMap[result.type] = 0;
    }
    // Queued before the event is sent, so a listener that opens the ad on hearing Ready finds it.
    if (result.justCache && result.state == AdState::Ready) {
        CacheAd(result);
    }
    const bool videoClose = result.state == AdState::Close && !result.justCache && IsVideoType(result.type);
    DispatchAdEvent(result);
    if (videoClose) {
        if (IsVideoAdSuccess(result.adName)) {
            // One reward per view: a second Close or Complete of the same view finds it spent.
            m_preVideoResult[result.adName] = false;
            m_rewarded.insert(result.adName);
        } else if (!m_rewarded.contains(result.adName)) {
            // The video closed without a success so far. The Close is kept with its time in case
            // the success follows, and GrantLateReward picks it up.
            m_unrewarded[result.adName] = {result, engine::Time::UnscaledTime()};
        }
    } else if (completes) {
        GrantLateReward(result.adName);
    }
}

// Handles a success that arrives after its Close. If the gap is no longer than
// REWARD_GRACE_SECONDS, the stored Close is sent a second time, now with IsVideoAdSuccess
// returning true. A Close at 100 s and a success at 103 s make a gap of 3 s.
void ADManager::GrantLateReward(const std::string& adName) {
    const auto found = m_unrewarded.find(adName);
    if (found == m_unrewarded.end()) {
        return;
    }
    // Copied out, because the entry is erased before its contents are used. Erasing it first also
    // means that one Close can be repeated only once.
    const auto [close, closedAt] = found->second;
    m_unrewarded.erase(found);
    if (engine::Time::UnscaledTime() - closedAt > REWARD_GRACE_SECONDS) {
        engine::Log::Warning("ADManager: the reward of " + adName + " came too long after its close");
        // Deliver has already set the flag for this success; it is taken back so that the refused
        // reward is not reported later.
        m_preVideoResult[adName] = false;
        return;
    }
    // Some networks report the reward just after the close: the view counts, so its Close comes again.
    DispatchAdEvent(close);
    m_preVideoResult[adName] = false;
    m_rewarded.insert(adName);
}

// Only the channel is stored, under the ad type's name. A preload made for one placement can
// therefore serve another of the same type.
void ADManager::CacheAd(const AdResult& result) {
    const std::string typeName(AdTypeName(result.type));
    for (auto& [name, queue] : m_adCacheQueue) {
        if (name == typeName) {
            queue.push_back(result.channel);
            return;
        }
    }
    m_adCacheQueue.push_back({typeName, {result.channel}});
}

void ADManager::DispatchAdEvent(const AdResult& adResult) {
    // A listener whose target has been destroyed counts as none. The event is logged as an error
    // and dropped, not kept for a later listener.
    if (!m_listenerRef || m_listenerRef.IsTargetDestroyed()) {
        engine::Log::Error("DispatchAdEvent error: callback is null");
        return;
    }
    engine::Log::Info("ADManager: " + adResult.ToString());
    m_listenerRef(adResult);
}

int ADManager::RetryCount(AdType type) {
    // Looked up with find, so asking does not add an entry for the type.
    const auto found = m_retryMap.find(type);
    return found == m_retryMap.end() ? 0 : found->second;
}

std::size_t ADManager::CachedCount(const std::string& typeName) {
    for (const auto& [name, queue] : m_adCacheQueue) {
        if (name == typeName) {
            return queue.size();
        }
    }
    return 0;
}

void ADManager::ResetForTests() {
    m_listenerRef = Listener();
    m_preVideoResult.clear();
    m_adCacheQueue.clear();
    // Other types need no entry here, since RetryOnNextChannel and Deliver add one starting at
    // zero on first use.
    m_retryMap = {{AdType::BANNER, 0}, {AdType::VIDEO, 0}, {AdType::INTERSTITIALVIDEO, 0}};
    m_unrewarded.clear();
    m_rewarded.clear();
    ADStrategy::ResetForTests();
    ResetSingletonForTests();
}

} // namespace upright
