/*
 * Loads the ad channel table from the shipped document, replaces it when an accepted download
 * arrives, and picks channels and placements from it. Both sources end in InitConfig, which
 * filters the entries, fills the static tables and derives the priority list and the per-type
 * groups. Lookups by channel and placement go through GetGameAdConfig and AdEntry, which throw for
 * a name that is not loaded, so callers of the ratio and type queries must be ready to catch.
 */
#include "game/ads/ADStrategy.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Paths.h"
#include "engine/platform/WebRequest.h"
#include "game/core/ClassExtensions.h"
#include "game/core/CoreUtils.h"

namespace upright {

using CE = ClassExtensions;

std::string ADStrategy::OneLine(std::string text) {
    // A document logged over many lines would break the log's one-line-per-entry form.
    std::replace(text.begin(), text.end(), '\n', ' ');
    std::replace(text.begin(), text.end(), '\r', ' ');
    return text;
}

std::string ADStrategy::AdStategyConfigFallbackUrl() {
    return engine::Paths::StreamingAssetsPath().string() + "/";
}

void ADStrategy::InitStrategyConfig() {
    const std::string text =
        CoreUtils::ReadStreammingAssetsString(AdStategyConfigFallbackUrl(), StrategyConfigName);
    engine::Log::Info("local strategy data: " + OneLine(text));
    // A broken shipped copy leaves no channel (every open answers NoChannel) rather than stopping the
    // managers after this one: the game plays on without ads.
    try {
        const Json config = Json::parse(text);
        if (!config.is_object() || !config.contains("data")) {
            throw std::invalid_argument("no \"data\"");
        }
        InitConfig(config);
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("ADStrategy: the shipped ") + StrategyConfigName +
                           " cannot be used, no ad channel: " + error.what());
    }
    // Outside the try, so the download starts even when the shipped copy was unusable and can
    // still bring in channels. It comes last because the document applied later replaces the
    // tables.
    GetAdConfig();
}

std::string ADStrategy::AdStrategyConfigUrl() {
    return CE::OptString(CoreUtils::AppConfig(), "StrategyUrl", "");
}

void ADStrategy::GetAdConfig() {
    std::string base;
    try {
        base = AdStrategyConfigUrl();
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("request config error: ") + error.what());
        return;
    }
    engine::Log::Info("ad strategy config url is: " + base);
    if (base.empty()) {
        return;
    }
    // No separator is added after the base, so the configured address must end in a slash: "b/"
    // with game "g" and app "a" gives "b/g/a/StrategyConfig.json".
    const std::string url = base + CoreUtils::GameID() + "/" + CoreUtils::AppID() + "/" + StrategyConfigName;
    engine::Log::Info("request config url = " + url);
    m_Download = engine::WebRequest::Get(
        url,
        [](const engine::WebRequest& request) {
            if (request.Result() != engine::WebRequest::Outcome::Success) {
                engine::Log::Info("request config error: " + request.Error());
            } else if (request.Status() == 200) {
                OnDownloaded(request.Text());
            }
        },
        MAX_DOCUMENT_BYTES);
}

void ADStrategy::OnDownloaded(const std::string& body) {
    try {
        const Json config = Json::parse(body);
        const std::string maxVersion = CE::GetString(config, "maxVersion");
        engine::Log::Error("strategy config version  = " + maxVersion);
        if (CoreUtils::Version2Number(maxVersion) >= CoreUtils::AppVersion()) {
            engine::Log::Info("network strategy data: " + OneLine(body));
            InitConfig(config);
        }
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("parse config error: ") + error.what());
    }
}

void ADStrategy::InitConfig(const Json& config) {
    m_FallbackChannel = CE::OptString(config, "fallback", "");
    const Json* data = config.is_object() && config.contains("data") ? &config.at("data") : nullptr;
    if (data == nullptr || data->empty()) {
        return;
    }
    engine::Log::Info("init with strategy config: " + config.dump());
    if (!data->is_array()) {
        // The channels loaded before stay: a table of something else would serve no request.
        engine::Log::Error("ad config format error");
        return;
    }
    m_strategyConfig = config;
    // Tables are built aside and swapped in whole, so a reader never sees a half-applied document.
    Json kept = Json::array();
    std::vector<Channel> channels;
    std::map<std::string, Json> gameAds;
    for (const Json& entry : *data) {
        // Each entry has its own try, so one bad channel is logged and left out while the others
        // load. If every entry is dropped, the tables are still replaced and end up empty.
        try {
            const int weight = CE::OptInt(entry, "weight", 0);
            // Tested before the name and placements, so a channel switched off with weight 0 is
            // skipped without a log line, however incomplete the rest of its entry is.
            if (weight <= 0) {
                continue;
            }
            const std::string name = CE::GetString(entry, "channel");
            const Json& gameAd = entry.at("GameAd");
            if (!gameAd.is_object()) {
                throw std::invalid_argument("\"GameAd\" of channel " + name + " is not an object");
            }
            for (const auto& [adName, ad] : gameAd.items()) {
                // The value is dropped; the call is there for its check, because ProcessADMap
                // reads the type again after the tables have been replaced.
                CE::GetString(ad, "type"); // every placement must say its kind
            }
            if (gameAds.contains(name)) {
                throw std::invalid_argument("channel " + name + " is listed twice");
            }
            kept.push_back(entry);
            channels.push_back({name, weight});
            gameAds[name] = gameAd;
        } catch (const std::exception& error) {
            engine::Log::Error(error.what());
        }
    }
    engine::Log::Info("filter channel: " + kept.dump());
    m_channelList = channels;
    m_channelGameAdConfig = std::move(gameAds);
    for (const Channel& channel : channels) {
        ProcessADMap(channel.name, m_channelGameAdConfig.at(channel.name));
    }
    ProcessPriority(std::move(channels));
}

void ADStrategy::ProcessADMap(const std::string& channel, const Json& gameAd) {
    // Old groups are cleared first, otherwise a second document would add its placements to those
    // of the first.
    auto& byType = mADMap[channel];
    byType.clear();
    for (const auto& [adName, ad] : gameAd.items()) {
        Json listed = ad;
        listed["adName"] = adName;
        byType[CE::GetString(ad, "type")].push_back(std::move(listed));
    }
}

// Sorts its own copy, so m_channelList keeps document order. Channels A, B, C with weights 10, 30,
// 30 come out as B, C, A.
void ADStrategy::ProcessPriority(std::vector<Channel> channelPriority) {
    // Equal weights keep document order, so a retry run is the same on every start.
    std::stable_sort(channelPriority.begin(), channelPriority.end(),
                     [](const Channel& a, const Channel& b) { return a.weight > b.weight; });
    m_channelPriority.clear();
    for (const Channel& channel : channelPriority) {
        m_channelPriority.push_back(channel.name);
    }
}

bool ADStrategy::HasConfigChannel() {
    return !m_channelList.empty();
}

int ADStrategy::ChannelCount() {
    return static_cast<int>(m_channelList.size());
}

std::string ADStrategy::GetCurChannel() {
    if (m_channelList.empty()) {
        engine::Random::Range(0, 1);
        return "";
    }
    // Each weight is taken off the draw until one covers what is left. Range leaves out its upper
    // bound, hence sum + 1. With weights 3 and 1, a draw of 2 picks the first channel; a draw of 4
    // passes it, becomes 1 and picks the second.
    int sum = 0;
    for (const Channel& channel : m_channelList) {
        sum += channel.weight;
    }
    int r = engine::Random::Range(0, sum + 1);
    for (const Channel& channel : m_channelList) {
        if (channel.weight >= r) {
            return channel.name;
        }
        r -= channel.weight;
    }
    return m_channelList.back().name;
}

std::string ADStrategy::GetFallBackVideoChannel(int index) {
    if (m_channelPriority.empty()) {
        return "";
    }
    // Negative indexes are raised to 0 before the cast, which would make them huge. With two
    // channels, -1 gives the first and 5 the second. The empty test above must stay, as size() - 1
    // would wrap round.
    const auto at = std::clamp<std::size_t>(static_cast<std::size_t>(std::max(index, 0)), 0,
                                            m_channelPriority.size() - 1);
    return m_channelPriority[at];
}

std::string ADStrategy::GetValidChannelByAdName(const std::string& adName) {
    // Tried channels are removed from this copy, so none is asked twice and the loop is sure to
    // end.
    std::vector<std::string> left = m_channelPriority;
    while (!left.empty()) {
        const int at = engine::Random::Range(0, static_cast<int>(left.size()));
        const std::string channel = left[static_cast<std::size_t>(at)];
        left.erase(left.begin() + at);
        try {
            if (Ratio(channel, adName) > 0) {
                return channel;
            }
        } catch (const std::exception& error) {
            engine::Log::Error(error.what()); // a channel that lacks the placement never shows it
        }
    }
    return "";
}

// The reference points into the channel table, so it must not be held across InitConfig or
// ResetForTests, which replace or empty that table.
const ADStrategy::Json& ADStrategy::GetGameAdConfig(const std::string& adChannel) {
    const auto found = m_channelGameAdConfig.find(adChannel);
    if (found == m_channelGameAdConfig.end()) {
        throw std::out_of_range("ADStrategy: no channel \"" + adChannel + "\"");
    }
    return found->second;
}

namespace {
const ADStrategy::Json& AdEntry(const ADStrategy::Json& gameAd, const std::string& channel,
                                const std::string& adName) {
    if (!gameAd.contains(adName)) {
        throw std::out_of_range("ADStrategy: channel \"" + channel + "\" has no placement \"" + adName +
                                "\"");
    }
    return gameAd.at(adName);
}
} // namespace

int ADStrategy::Ratio(const std::string& channel, const std::string& adName) {
    return CE::GetInt(AdEntry(GetGameAdConfig(channel), channel, adName), "ratio");
}

bool ADStrategy::RollRatio(int ratio) {
    // The draw runs from 0 to 100, so without the first test a draw of 0 would let a ratio of 0
    // through. A ratio of 100 passes on every draw.
    return ratio > 0 && ratio >= engine::Random::Range(0, 101);
}

bool ADStrategy::CanShow(const std::string& channel, const std::string& adName) {
    engine::Log::Info("ADStrategy.CanShow: " + channel + " - " + adName);
    return RollRatio(Ratio(channel, adName));
}

bool ADStrategy::CanSpecificAdShow(const std::string& adName) {
    // The picked channel is not handed back and a later GetCurChannel draws anew, so the answer
    // does not tell which channel will serve the ad. Without channels the name is empty and Ratio
    // throws.
    const std::string channel = GetCurChannel();
    engine::Log::Info("ADStrategy.CanShow: " + channel + " - " + adName);
    return RollRatio(Ratio(channel, adName));
}

std::string ADStrategy::GetAdType(const std::string& channel, const std::string& adName) {
    return CE::GetString(AdEntry(GetGameAdConfig(channel), channel, adName), "type");
}

std::string ADStrategy::GetPosID(const std::string& channel, const std::string& adName) {
    return CE::OptString(AdEntry(GetGameAdConfig(channel), channel, adName), "placementId", "");
}

bool ADStrategy::IsAdRatioEqualsZero(const std::string& channel, const std::string& adName) {
    return Ratio(channel, adName) <= 0;
}

std::string ADStrategy::GetRandomCacheAdByType(const std::string& adName) {
    const std::string channel = GetCurChannel();
    // Throws when the picked channel lacks the placement or there is no channel. Once it returns,
    // the group read next exists, and it contains the requested placement itself, which can
    // therefore be the one drawn.
    const std::string type = GetAdType(channel, adName);
    const auto& group = mADMap.at(channel).at(type);
    if (group.empty()) {
        return "";
    }
    const Json& entry =
        group[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(group.size())))];
    return CE::OptString(entry, "adName", "");
}

void ADStrategy::ResetForTests() {
    m_FallbackChannel.clear();
    m_strategyConfig = Json();
    m_channelList.clear();
    m_channelGameAdConfig.clear();
    m_channelPriority.clear();
    mADMap.clear();
    m_Download.reset();
}

} // namespace upright
