#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/WebRequest.h"

namespace upright {

// The ad strategy: which channel serves a request (by weight), how often each placement shows (its
// ratio), the placement id a network gets and the channel to try next after a failure (by weight,
// highest first). The shipped StrategyConfig.json is applied at start; a downloaded copy replaces it
// when its "maxVersion" is at least this application's version. Main thread only.
class ADStrategy {
public:
    using Json = nlohmann::ordered_json;

    static constexpr const char* StrategyConfigName = "StrategyConfig.json";
    // A downloaded document larger than this is not read (a strategy is a few kilobytes).
    static constexpr std::size_t MAX_DOCUMENT_BYTES = 1u << 20;

    // Streaming-assets folder + "/", where the shipped copy lives.
    static std::string AdStategyConfigFallbackUrl();

    // Applies the shipped copy, then starts the download. A shipped copy that cannot be read, is not a
    // JSON object or has no "data" is logged and leaves no channel.
    static void InitStrategyConfig();
    // Applies a document: the fallback channel always, the channels when "data" has any.
    static void InitConfig(const Json& config);
    // Checks and applies a downloaded body (status 200); what the download does with its answer.
    static void OnDownloaded(const std::string& body);

    static bool HasConfigChannel();
    static int ChannelCount();
    // A channel picked by weight, or empty without channels.
    static std::string GetCurChannel();
    // The channel at index of the priority list (highest weight first); past the end, the last one.
    static std::string GetFallBackVideoChannel(int index);
    // A random channel (unweighted) whose ratio for the placement is above 0, or empty.
    static std::string GetValidChannelByAdName(const std::string& adName);
    // The channel's "GameAd" object; throws std::out_of_range for a channel not loaded.
    static const Json& GetGameAdConfig(const std::string& adChannel);
    // The ratio roll of the placement on the channel.
    static bool CanShow(const std::string& channel, const std::string& adName);
    // The ratio roll on a freshly picked channel.
    static bool CanSpecificAdShow(const std::string& adName);
    // The placement's "type" and "placementId" on the channel; throw for a placement the channel lacks.
    static std::string GetAdType(const std::string& channel, const std::string& adName);
    static std::string GetPosID(const std::string& channel, const std::string& adName);
    static bool IsAdRatioEqualsZero(const std::string& channel, const std::string& adName);
    // A random placement of the same type on a picked channel, for preloading; empty when none.
    static std::string GetRandomCacheAdByType(const std::string& adName);

    static const std::string& FallbackChannel() { return m_FallbackChannel; }
    // The priority list (tests and the desktop host's settings).
    static const std::vector<std::string>& ChannelPriority() { return m_channelPriority; }

    // The text with its line breaks as blanks, for the log.
    static std::string OneLine(std::string text);

    // Forgets every table and any download in flight (tests).
    static void ResetForTests();

private:
    static void GetAdConfig();
    static std::string AdStrategyConfigUrl();
    struct Channel {
        std::string name;
        int weight = 0;
    };
    static void ProcessADMap(const std::string& channel, const Json& gameAd);
    static void ProcessPriority(std::vector<Channel> channelPriority);
    static int Ratio(const std::string& channel, const std::string& adName);
    static bool RollRatio(int ratio);

    static inline std::string m_FallbackChannel;
    static inline Json m_strategyConfig;
    // The kept channels (weight above 0, entry readable), in document order.
    static inline std::vector<Channel> m_channelList;
    static inline std::map<std::string, Json> m_channelGameAdConfig;
    static inline std::vector<std::string> m_channelPriority;
    static inline std::map<std::string, std::map<std::string, std::vector<Json>>> mADMap;
    static inline std::unique_ptr<engine::WebRequest> m_Download;
};

} // namespace upright
