#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "game/core/SystemLanguage.h"

namespace engine {
class Transform;
}

namespace upright {

// Shared helpers: the configuration documents and the ids read from them, the application version, the
// current language, time stamps and small text files. Caches fill on first use and stay.
class CoreUtils {
public:
    static constexpr const char* KEY_LANGUAGE = "KEY_LANGUAGE";
    static constexpr const char* uiMapName = "UIAssetMap.json";
    // The packaged resource of the game's ids, without extension.
    static constexpr const char* RES_APP_CONFIG = "Config/Appconfig";
    static constexpr const char* APP_CONFIG = "AppConfig.json";

    // The resource configuration "Config/Appconfig". Throws std::runtime_error when it is missing or
    // not a JSON object (the caller logs).
    static const nlohmann::ordered_json& ResAppConfig();
    // The streaming configuration "AppConfig.json"; throws like ResAppConfig.
    static const nlohmann::ordered_json& AppConfig();
    // Sets a value in both configuration documents, now and whenever they are read again (the command
    // line's server addresses).
    static void OverrideConfigValue(const std::string& key, const std::string& value);
    // "GameID" of the resource configuration, or of the streaming one when that is empty.
    static std::string GameID();
    // "GameAppID", by the same rule.
    static std::string AppID();

    // The version the application was built as.
    static std::string AppVersionStr();
    static int AppVersion();
    // "1.2.3" → 100200300: each dotted component padded on the right to three digits, then joined. A text
    // without dots is read as a number (0 when it is not one). Throws std::invalid_argument when the
    // joined digits are not a 32-bit number.
    static int Version2Number(const std::string& verStr);
    static std::string FormatVersionNumer(const std::string& v);

    // The whole text of a packaged streaming file (a byte-order mark is skipped). A file that cannot be
    // opened logs "Load appconfig error :..." and gives the empty text.
    static std::string ReadStreammingAssetsString(std::string path, const std::string& filenName);
    // Streaming-assets folder + "/UIAssetMap.json".
    static std::string TextureAssetMapPath();
    // Image path → image-container name, from "UIAssetMap.json"; the map is kept as far as it was read
    // when reading fails, and the failure reaches the first caller.
    static const std::unordered_map<std::string, std::string>& UIResMap();

    // The stored language, else the device's (English when that is unknown too). A stored text that
    // names no language throws std::invalid_argument.
    static SystemLanguage GetSystemLanguage();
    // Stores a new language and raises "EVENT_LANGUAGE_CHANGE"; the current one changes nothing.
    static void SetSystemLanguage(SystemLanguage value);

    // Milliseconds since 1970-01-01 UTC by the runtime's clock.
    static std::int64_t GetCurTimeStampMillisecond();

    // Writes text to persistent-data folder + "//" + fileName, appending unless overrite.
    static void WriteToPersistentDataPath(const std::string& fileName, const std::string& info,
                                          bool overrite);
    // The text of such a file, or the empty text when it cannot be read.
    static std::string ReadPersistentDataPath(const std::string& fileName);

    // Loads the effect template Consts::EFFECT_PATH + name through the resource queue and shows it under
    // parent at local position zero (at the scene root without one). A parent destroyed before the
    // template arrives gets no effect.
    static void ShowEffect(const std::string& name, engine::Transform* parent);

    // Puts the text on the system clipboard.
    static void CopyTextToClipboard(const std::string& txt);

    // Forgets the caches and the current language (tests).
    static void ResetForTests();

private:
    static SystemLanguage m_curLan;
};

} // namespace upright
