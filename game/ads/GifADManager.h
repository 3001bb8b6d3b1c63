#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"
#include "engine/platform/WebRequest.h"

#include "game/ads/GifFrame.h"
#include "game/ads/GifOrientation.h"

namespace upright {

class GifImage;

// The cross-promotion list: downloaded once at start from "GifAdUrl" + game id + "/Android.json" (or
// "/iOS.json"), filtered for this game and version, picked from by weight when the menu opens, with a
// small cache of decoded animations. Main thread only.
class GifADManager {
public:
    using Json = nlohmann::ordered_json;
    using Frames = std::shared_ptr<const GifAnimation>;

    // Addresses beyond which decoded animations are no longer cached.
    static constexpr std::size_t CACHE_MAX = 5;
    // A downloaded list larger than this is not read.
    static constexpr std::size_t MAX_DOCUMENT_BYTES = 1u << 20;

    // Starts the download of the list (nothing without "GifAdUrl").
    static void Init();
    // The list's address; empty when "GifAdUrl" is empty or absent.
    static std::string GifAdUrl();
    // Applies a list document; what was appended before an error stays, the error reaches the caller.
    static void InitConfig(const Json& jsonData);
    // Parses and applies a downloaded body, logging what is wrong with it.
    static void OnDownloaded(const std::string& body);

    // An entry of the orientation's list picked by weight, or nothing.
    static std::optional<Json> GetConfig(GifOrientation gifOrientation);
    // Whether a list arrived and this version is not excluded: the menu shows a slot only then.
    static bool HasGifAd() { return m_GifAdData.has_value() && !m_isExclude; }

    // Picks an entry for the slot and shows it: from the cache, or fetched and decoded. A slot of one
    // orientation takes entries of that orientation; one of All either, at even chance. A slot opened
    // before the list arrived is filled when it does (the menu opens while the list downloads).
    static void OpenGifAd(GifImage& gifAd);
    static void CloseGifAd(GifImage& gifAd);

    // Keeps the decoded frames of an address while fewer than CACHE_MAX + 1 addresses are kept.
    static void CacheGif(const std::string& url, Frames frames);
    static Frames CachedGif(const std::string& url);

    static const std::vector<Json>& HList() { return m_HList; }
    static const std::vector<Json>& VList() { return m_VList; }
    static bool IsExclude() { return m_isExclude; }

    // Empty on purpose: the decoded animations are small and the menu shows them again at once.
    static void OnMemoryWarning() {}

    // Forgets the lists (and the cache unless keepCache) (tests).
    static void ResetForTests(bool keepCache = false);

private:
    static inline std::optional<Json> m_GifAdData;
    static inline std::vector<Json> m_HList;
    static inline std::vector<Json> m_VList;
    static inline bool m_isExclude = false;
    static inline std::map<std::string, Frames> CacheList;
    static inline std::unique_ptr<engine::WebRequest> m_Download;
    static inline engine::Ref<GifImage> m_WaitingSlot;
};

} // namespace upright
