/*
 * Downloads the list of GIF ads, keeps the entries that apply to this game and fills a GIF slot
 * with one of them, drawn by weight. Init starts the request, and OnDownloaded passes the answer
 * to InitConfig, which sorts it into a horizontal and a vertical list. A slot opened while the
 * request is still running is parked and opened after the answer has been read. OpenGifAd then
 * plays cached frames or has the slot fetch them.
 */
#include "game/ads/GifADManager.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/platform/WebRequest.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/ads/ADStrategy.h"
#include "game/ads/GifImage.h"
#include "game/core/ClassExtensions.h"
#include "game/core/CoreUtils.h"

namespace upright {

using CE = ClassExtensions;

std::string GifADManager::GifAdUrl() {
    // AppConfig is asked only when ResAppConfig gives no address. Either one must end in a slash,
    // since the game id is joined on directly.
    std::string base = CE::OptString(CoreUtils::ResAppConfig(), "GifAdUrl", "");
    if (base.empty()) {
        base = CE::OptString(CoreUtils::AppConfig(), "GifAdUrl", "");
    }
    if (base.empty()) {
        return "";
    }
#if defined(__APPLE__) && TARGET_OS_IPHONE
    return base + CoreUtils::GameID() + "/iOS.json";
#else
    return base + CoreUtils::GameID() + "/Android.json";
#endif
}

void GifADManager::Init() {
    std::string url;
    try {
        url = GifAdUrl();
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("request gif config error: ") + error.what());
        return;
    }
    if (url.empty()) {
        return; // offline play: no list, no slot
    }
    engine::Log::Info("request gif config url = " + url);
    m_Download = engine::WebRequest::Get(
        url,
        [](const engine::WebRequest& request) {
            if (request.Result() != engine::WebRequest::Outcome::Success) {
                engine::Log::Info("request gif config error: " + request.Error());
            } else if (request.Status() == 200) {
                OnDownloaded(request.Text());
            }
        },
        MAX_DOCUMENT_BYTES);
}

void GifADManager::OnDownloaded(const std::string& body) {
    Json json;
    try {
        json = Json::parse(body);
    } catch (const nlohmann::json::exception& error) { // a bad text, or a number out of range
        engine::Log::Error(std::string("parse gif config error: ") + error.what());
        return;
    }
    engine::Log::Info("network gif data: " + ADStrategy::OneLine(body));
    try {
        InitConfig(json);
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("parse gif config error: ") + error.what());
    }
    // Reached even when InitConfig threw, so the parked slot still gets its turn. The field is
    // cleared before the slot is opened because OpenGifAd may set it itself.
    GifImage* waiting = m_WaitingSlot.Get();
    m_WaitingSlot = {};
    if (waiting != nullptr && waiting->GetGameObject().ActiveInHierarchy()) {
        OpenGifAd(*waiting);
    }
}

namespace {

bool ExcludesThisGame(const GifADManager::Json& entry) {
    if (!entry.contains("excludeGame")) {
        return false;
    }
    const auto& games = entry.at("excludeGame");
    if (!games.is_array()) {
        throw std::invalid_argument("\"excludeGame\" is not an array");
    }
    const std::string gameId = CoreUtils::GameID();
    for (const auto& game : games) {
        if (CE::TextOf(game) == gameId) {
            return true;
        }
    }
    return false;
}

// Entries go straight into the list, so a throw keeps those before the bad one and loses the rest.
// InitConfig reads "HList" first, so an error there also leaves "VList" unread.
void AppendList(const GifADManager::Json& config, const char* key, std::vector<GifADManager::Json>& list) {
    if (!config.contains(key)) {
        return;
    }
    const auto& entries = config.at(key);
    if (!entries.is_array()) {
        throw std::invalid_argument(std::string("\"") + key + "\" is not an array");
    }
    for (const auto& entry : entries) {
        if (!entry.is_object()) {
            throw std::invalid_argument(std::string("an entry of \"") + key + "\" is not an object");
        }
        CE::GetString(entry, "gifUrl");
        CE::GetInt(entry, "weight"); // the pick reads it: a list with a bad weight stops here
        if (!ExcludesThisGame(entry)) {
            list.push_back(entry);
        }
    }
}

} // namespace

void GifADManager::InitConfig(const Json& jsonData) {
    const Json& config = jsonData.at("config");
    if (!config.is_object()) {
        throw std::invalid_argument("\"config\" is not an object");
    }
    // Set before the exclusion check, so from here on OpenGifAd parks no slot, even for a build
    // that is then excluded.
    m_GifAdData = config;
    if (config.contains("exclude")) {
        const auto& excludes = config.at("exclude");
        if (!excludes.is_array()) {
            throw std::invalid_argument("\"exclude\" is not an array");
        }
        for (const auto& entry : excludes) {
            if (CE::OptString(entry, "appid", "") != CoreUtils::AppID()) {
                continue;
            }
            const std::string maxVersion = CE::OptString(entry, "maxVersion", "");
            // Only builds newer than maxVersion are shut out: with 1.2.0, version 1.2.0 still gets
            // the lists and 1.2.1 does not. An entry without maxVersion excludes nobody.
            if (!maxVersion.empty() && CoreUtils::AppVersion() > CoreUtils::Version2Number(maxVersion)) {
                m_isExclude = true;
                return;
            }
        }
    }
    AppendList(config, "HList", m_HList);
    AppendList(config, "VList", m_VList);
}

std::optional<GifADManager::Json> GifADManager::GetConfig(GifOrientation gifOrientation) {
    const std::vector<Json>* list = gifOrientation == GifOrientation::Vertical     ? &m_VList
                                    : gifOrientation == GifOrientation::Horizontal ? &m_HList
                                                                                   : nullptr;
    if (list == nullptr || list->empty()) {
        return std::nullopt;
    }
    int sum = 0;
    for (const Json& entry : *list) {
        // A negative weight counts as 0; used as it stands, it would shrink the sum and raise the
        // draw in the loop below. Weights 2 and 3 give a sum of 5: a draw of 1 takes the first
        // entry, while 4 passes it, becomes 2 and takes the second.
        sum += std::max(0, CE::GetInt(entry, "weight"));
    }
    int r = engine::Random::Range(0, sum + 1);
    for (const Json& entry : *list) {
        const int weight = std::max(0, CE::GetInt(entry, "weight"));
        if (weight >= r) {
            return entry;
        }
        r -= weight;
    }
    return list->back();
}

void GifADManager::OpenGifAd(GifImage& gifAd) {
    // There is one waiting place, so a slot opened later pushes out the one parked before it.
    if (!m_GifAdData && m_Download && !m_Download->IsDone()) {
        m_WaitingSlot = engine::Ref<GifImage>(&gifAd);
        return;
    }
    if (!HasGifAd()) {
        return;
    }
    GifOrientation orientation = gifAd.Orientation();
    // GetConfig has lists for Horizontal and Vertical only, so All is settled by an even draw
    // first. SetSize gets the same choice, which keeps the slot's size in step with the entry.
    if (orientation == GifOrientation::All) {
        orientation =
            engine::Random::Range(0, 2) == 0 ? GifOrientation::Horizontal : GifOrientation::Vertical;
    }
    std::optional<Json> entry;
    try {
        entry = GetConfig(orientation);
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("parse gif config error: ") + error.what());
    }
    if (!entry) {
        return;
    }
    gifAd.SetSize(orientation);
    // The caption is the picture's first child's first child.
    if (engine::RawImage* picture = gifAd.RawImg()) {
        engine::Transform& frame = picture->GetTransform();
        if (frame.ChildCount() > 0 && frame.GetChild(0)->ChildCount() > 0) {
            if (auto* caption =
                    frame.GetChild(0)->GetChild(0)->GetGameObject().GetComponent<engine::Text>()) {
                // A missing name sets an empty caption, so the text of an ad shown earlier does
                // not stay.
                caption->SetText(entry->contains("gameName") ? CE::TextOf((*entry)["gameName"]) : "");
            }
        }
    }
    const std::string url = CE::OptString(*entry, "gifUrl", "");
    if (Frames cached = CachedGif(url)) {
        gifAd.PlayWithCache(*entry, cached);
    } else {
        gifAd.FetchGifFromUrl(*entry, true);
    }
}

void GifADManager::CloseGifAd(GifImage& gifAd) {
    gifAd.CloseGifAd();
}

void GifADManager::CacheGif(const std::string& url, Frames frames) {
    // Nothing is evicted: past the limit new frames are dropped, and a url not yet held takes the
    // fetch path in OpenGifAd each time.
    if (CacheList.size() > CACHE_MAX) {
        return;
    }
    CacheList[url] = std::move(frames);
}

GifADManager::Frames GifADManager::CachedGif(const std::string& url) {
    // Looked up with find because operator[] would insert an empty entry, which would count
    // towards the limit in CacheGif.
    const auto found = CacheList.find(url);
    return found == CacheList.end() ? nullptr : found->second;
}

void GifADManager::ResetForTests(bool keepCache) {
    m_GifAdData.reset();
    m_HList.clear();
    m_VList.clear();
    m_isExclude = false;
    if (!keepCache) {
        CacheList.clear();
    }
    m_Download.reset();
    m_WaitingSlot = {};
}

} // namespace upright
