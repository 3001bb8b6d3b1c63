/*
 * Loads the two JSON configuration documents and the image map on first request and answers from
 * the stored copies afterwards. Raw text goes through byte-order mark removal and a parse that
 * insists on a JSON object, and then the configuration documents get the override values written
 * over them. Ids, in turn, are looked up in the resource document before the streaming one. The
 * language functions combine the preference store, the device locale and a cached value, and
 * announce changes through the event bus. The remaining functions are independent helpers for
 * versions, small files, effects and the clipboard.
 */
#include "game/core/CoreUtils.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/host/DeviceLocale.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/Paths.h"
#include "engine/platform/PreferencesStore.h"
#include "game/core/ClassExtensions.h"
#include "game/core/Consts.h"
#include "game/core/EventDispatcher.h"
#include "game/core/EventID.h"
#include "game/data/ResLoadParam.h"
#include "game/data/ResourceItem.h"
#include "game/data/ResourcesManager.h"
#include "upright/BuildInfo.h"

#if defined(__ANDROID__)
#include "game/platform/NativeBrige.h"
#endif

namespace upright {

// Unknown means not determined yet: GetSystemLanguage then fills it from the device, and
// SetSystemLanguage puts in the value it has just stored.
SystemLanguage CoreUtils::m_curLan = SystemLanguage::Unknown;

namespace {

// Empty until the document has been read and parsed. A failed read leaves it empty, so the next
// call tries again and throws again if the cause remains.
std::optional<nlohmann::ordered_json> g_ResAppConfig;
std::optional<nlohmann::ordered_json> g_AppConfig;
// Kept apart from the documents so that one read after OverrideConfigValue still receives the
// values.
std::map<std::string, std::string> g_ConfigOverrides;

// Writes each override as a top-level JSON string, adding the key when the document lacks it: a
// number 5 overridden with "7" becomes the text "7". Applying the same overrides twice gives the
// same document, so callers may pass one that already has them.
const nlohmann::ordered_json& WithOverrides(nlohmann::ordered_json& config) {
    for (const auto& [key, value] : g_ConfigOverrides) {
        config[key] = value;
    }
    return config;
}
std::unique_ptr<std::unordered_map<std::string, std::string>> g_UIResMap;
// The last stored language name found unknown, so each is reported once.
std::string g_ReportedLanguage;

std::string WithoutByteOrderMark(std::string text) {
    if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) {
        text.erase(0, 3);
    }
    return text;
}

// Both failures become a std::runtime_error that names the document, since the parser's own
// message does not say which text it was given. An array such as [1] is valid JSON but is refused,
// because the callers look members up by key.
nlohmann::ordered_json ParseObject(const std::string& text, const std::string& document) {
    nlohmann::ordered_json json;
    try {
        json = nlohmann::ordered_json::parse(text);
    } catch (const nlohmann::json::parse_error& error) {
        throw std::runtime_error(fmt::format("{} is not valid JSON: {}", document, error.what()));
    }
    if (!json.is_object()) {
        throw std::runtime_error(document + " is not a JSON object");
    }
    return json;
}

// True only if the whole text is one number that fits an int. "12a" gives false although value
// already holds 12, so value must not be used after false.
bool ParseWholeInt(std::string_view text, int& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

} // namespace

const nlohmann::ordered_json& CoreUtils::ResAppConfig() {
    if (!g_ResAppConfig) {
        const auto text = engine::Resources::Load<engine::TextAsset>(RES_APP_CONFIG);
        if (!text) {
            throw std::runtime_error(fmt::format("no packaged resource {}", RES_APP_CONFIG));
        }
        g_ResAppConfig = ParseObject(text->Text(), RES_APP_CONFIG);
        engine::Log::Info(fmt::format("CoreUtils: read {}", RES_APP_CONFIG));
        WithOverrides(*g_ResAppConfig);
    }
    return *g_ResAppConfig;
}

// A streaming file that cannot be opened arrives here as empty text, which the parser rejects, so
// the caller gets the "not valid JSON" exception.
const nlohmann::ordered_json& CoreUtils::AppConfig() {
    if (!g_AppConfig) {
        const std::string text =
            ReadStreammingAssetsString(engine::Paths::StreamingAssetsPath().string() + "/", APP_CONFIG);
        g_AppConfig = ParseObject(text, APP_CONFIG);
        engine::Log::Info(fmt::format("CoreUtils: read {}", APP_CONFIG));
        WithOverrides(*g_AppConfig);
    }
    return *g_AppConfig;
}

// Documents already loaded are changed in place, so references handed out earlier by ResAppConfig
// and AppConfig show the new value too.
void CoreUtils::OverrideConfigValue(const std::string& key, const std::string& value) {
    g_ConfigOverrides[key] = value;
    for (auto* config : {&g_ResAppConfig, &g_AppConfig}) {
        if (*config) {
            WithOverrides(**config);
        }
    }
}

// The streaming document is read only when the resource one gives an empty id, so a problem in it
// stays unnoticed while the resource id is filled in.
std::string CoreUtils::GameID() {
    const std::string value = ClassExtensions::GetString(ResAppConfig(), "GameID");
    return value.empty() ? ClassExtensions::GetString(AppConfig(), "GameID") : value;
}

std::string CoreUtils::AppID() {
    const std::string value = ClassExtensions::GetString(ResAppConfig(), "GameAppID");
    return value.empty() ? ClassExtensions::GetString(AppConfig(), "GameAppID") : value;
}

std::string CoreUtils::AppVersionStr() {
    return UPRIGHT_VERSION;
}

int CoreUtils::AppVersion() {
    return Version2Number(AppVersionStr());
}

// Pads as text, not as a number: "7" becomes "700" and "12" becomes "120". Three or more
// characters come back unchanged.
std::string CoreUtils::FormatVersionNumer(const std::string& v) {
    if (v.size() < 2) {
        return v + "00";
    }
    if (v.size() == 2) {
        return v + "0";
    }
    return v;
}

int CoreUtils::Version2Number(const std::string& verStr) {
    int value = 0;
    if (verStr.find('.') == std::string::npos) {
        return ParseWholeInt(verStr, value) ? value : 0;
    }
    std::string joined;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = verStr.find('.', start);
        joined += FormatVersionNumer(
            verStr.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        if (dot == std::string::npos) {
            break;
        }
        start = dot + 1;
    }
    if (!ParseWholeInt(joined, value)) {
        throw std::invalid_argument(
            fmt::format("version \"{}\" does not make a 32-bit number ({})", verStr, joined));
    }
    return value;
}

// The path is taken by value because its backslashes are rewritten to slashes. On Android it plays
// no part and only the file name counts.
std::string CoreUtils::ReadStreammingAssetsString(std::string path, const std::string& filenName) {
    std::replace(path.begin(), path.end(), '\\', '/');
#if defined(__ANDROID__)
    // Inside the APK there is no plain file: the host reads its asset store by file name.
    const std::vector<std::uint8_t> bytes = NativeBrige::ReadByteFromAndroidAssets(filenName);
    return WithoutByteOrderMark(std::string(bytes.begin(), bytes.end()));
#else
    const std::filesystem::path file = std::filesystem::path(path) / filenName;
    // Binary mode keeps the bytes as stored, without line-end translation.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        engine::Log::Error(
            fmt::format("Load appconfig error :could not open {}: {}", file.string(), std::strerror(errno)));
        return {};
    }
    std::stringstream text;
    text << in.rdbuf();
    return WithoutByteOrderMark(text.str());
#endif
}

std::string CoreUtils::TextureAssetMapPath() {
    return engine::Paths::StreamingAssetsPath().string() + "/" + uiMapName;
}

const std::unordered_map<std::string, std::string>& CoreUtils::UIResMap() {
    if (g_UIResMap) {
        return *g_UIResMap;
    }
    // Stored before reading: a failure reaches this first caller, later ones get what was read.
    g_UIResMap = std::make_unique<std::unordered_map<std::string, std::string>>();
#if defined(__ANDROID__)
    const std::vector<std::uint8_t> bytes = NativeBrige::ReadByteFromAndroidAssets(uiMapName);
    const std::string text = WithoutByteOrderMark(std::string(bytes.begin(), bytes.end()));
#else
    std::ifstream in(TextureAssetMapPath(), std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot open " + TextureAssetMapPath());
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string text = WithoutByteOrderMark(buffer.str());
#endif
    const nlohmann::ordered_json map = ParseObject(text, uiMapName);
    // Turns the document inside out, from container with its paths to path with its container. An
    // image listed under two containers ends up with the later one: {"A": ["x"], "B": ["x"]} maps
    // x to B.
    for (const auto& [container, paths] : map.items()) {
        if (!paths.is_array()) {
            throw std::runtime_error(
                fmt::format("{}: member \"{}\" is not an array of image paths", uiMapName, container));
        }
        for (const auto& path : paths) {
            (*g_UIResMap)[ClassExtensions::TextOf(path)] = container;
        }
    }
    return *g_UIResMap;
}

// A stored name that is recognised wins and the device is not asked. Otherwise the device's
// language is worked out once and kept in m_curLan, with English replacing Unknown so that the
// cache counts as filled.
SystemLanguage CoreUtils::GetSystemLanguage() {
    const std::string stored = engine::PreferencesStore::Default().GetString(KEY_LANGUAGE, "");
    const auto language = stored.empty() ? std::nullopt : SystemLanguageFromName(stored);
    if (language) {
        return *language;
    }
    if (m_curLan == SystemLanguage::Unknown) {
        m_curLan = LanguageFromLocale(engine::DeviceLocale());
        if (m_curLan == SystemLanguage::Unknown) {
            m_curLan = SystemLanguage::English;
        }
    }
    if (!stored.empty()) {
        // A name from a newer or an edited store: the default language serves, and the stored text stays
        // for a version that knows it. Every text asks, so one line per stored name is enough.
        if (g_ReportedLanguage != stored) {
            g_ReportedLanguage = stored;
            engine::Log::Error(fmt::format("stored language \"{}\" is not a language name; using {}", stored,
                                           SystemLanguageName(m_curLan)));
        }
    }
    return m_curLan;
}

void CoreUtils::SetSystemLanguage(SystemLanguage value) {
    if (value == m_curLan) {
        return;
    }
    // The preference and m_curLan are both updated before the event goes out, because listeners
    // run inside TriggerEvent and must already get the new language from GetSystemLanguage.
    engine::PreferencesStore::Default().SetString(KEY_LANGUAGE, SystemLanguageName(value));
    m_curLan = value;
    EventDispatcher::TriggerEvent(EventID::EVENT_LANGUAGE_CHANGE);
}

std::int64_t CoreUtils::GetCurTimeStampMillisecond() {
    return engine::Time::UnixMilliseconds();
}

void CoreUtils::WriteToPersistentDataPath(const std::string& fileName, const std::string& info,
                                          bool overrite) {
    const std::string file = engine::Paths::PersistentDataPath().string() + "//" + fileName;
    if (overrite) {
        std::error_code ignored;
        std::filesystem::remove(file, ignored);
    }
    // Append mode creates the file when it is missing, so the same open serves both cases:
    // overwriting differs only in the removal beforehand.
    std::ofstream out(file, std::ios::binary | std::ios::app);
    out << info;
    // Closed before the check so that a failure while flushing the buffered text is reported as
    // well.
    out.close();
    if (!out) {
        engine::Log::Error("CoreUtils: cannot write " + file);
    }
}

std::string CoreUtils::ReadPersistentDataPath(const std::string& fileName) {
    std::ifstream in(engine::Paths::PersistentDataPath().string() + "//" + fileName, std::ios::binary);
    if (!in) {
        return {};
    }
    std::stringstream text;
    text << in.rdbuf();
    engine::Log::Error("read record: " + text.str());
    return text.str();
}

// The template arrives later through a callback, so the parent is held as a Ref, which can tell
// that the object has been destroyed, and not as a raw pointer.
void CoreUtils::ShowEffect(const std::string& name, engine::Transform* parent) {
    const engine::Ref<engine::Transform> target(parent);
    // Remembered separately because an empty Ref looks the same whether no parent was given or the
    // parent has since been destroyed. The first case still shows the effect, the second drops it.
    const bool hasParent = parent != nullptr;
    const std::string path = std::string(Consts::EFFECT_PATH) + name;
    const auto onLoaded = [target, hasParent, path](const std::shared_ptr<ResourceItem>& item,
                                                    const std::shared_ptr<ResLoadParam>&) {
        const auto effect = item ? item->ResourceAs<engine::Template>() : nullptr;
        if (!effect) {
            return;
        }
        if (hasParent && !target) {
            engine::Log::Warning("CoreUtils.ShowEffect: the parent of " + path + " is gone");
            return;
        }
        engine::GameObject* instance = effect->Instantiate(target.Get());
        // Without a parent, the position that Instantiate gave is left alone.
        if (instance != nullptr && hasParent) {
            instance->GetTransform().SetLocalPosition(engine::Vector3(0, 0, 0));
        }
    };
    ResourcesManager::Instance()->LoadAssetAsync(path, ResLoadCallback::FromCallable(onLoaded), nullptr,
                                                 TaskPriority::Normal);
}

void CoreUtils::CopyTextToClipboard(const std::string& txt) {
    engine::Clipboard::SetText(txt);
}

// References obtained earlier from ResAppConfig, AppConfig or UIResMap dangle after this call. The
// language in the preference store is not erased, so GetSystemLanguage still finds it.
void CoreUtils::ResetForTests() {
    g_ResAppConfig.reset();
    g_AppConfig.reset();
    g_ConfigOverrides.clear();
    g_UIResMap.reset();
    m_curLan = SystemLanguage::Unknown;
    g_ReportedLanguage.clear();
}

} // namespace upright
