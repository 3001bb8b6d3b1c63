/*
 * Converts between SystemLanguage values, their names and locale strings by way of two constant
 * tables. The two name functions treat a position in NAMES as the enumeration value, so both
 * directions rely on that array's order. LanguageFromLocale cuts a locale into lower-case language
 * and territory, settles Chinese by its territory and looks other languages up in CODES.
 * Unrecognised input ends in Unknown or nullopt.
 */
#include "game/core/SystemLanguage.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <utility>

namespace upright {
namespace {

// An entry's position is its enumeration value: "Arabic" sits at 1 and SystemLanguage::Arabic is
// 1. A name added, removed or moved here without the same change in the enumeration makes the
// conversions after that point wrong.
constexpr std::array<std::string_view, 43> NAMES{
    "Afrikaans",
    "Arabic",
    "Basque",
    "Belarusian",
    "Bulgarian",
    "Catalan",
    "Chinese",
    "Czech",
    "Danish",
    "Dutch",
    "English",
    "Estonian",
    "Faroese",
    "Finnish",
    "French",
    "German",
    "Greek",
    "Hebrew",
    "Hungarian",
    "Icelandic",
    "Indonesian",
    "Italian",
    "Japanese",
    "Korean",
    "Latvian",
    "Lithuanian",
    "Norwegian",
    "Polish",
    "Portuguese",
    "Romanian",
    "Russian",
    "SerboCroatian",
    "Slovak",
    "Slovenian",
    "Spanish",
    "Swedish",
    "Thai",
    "Turkish",
    "Ukrainian",
    "Vietnamese",
    "ChineseSimplified",
    "ChineseTraditional",
    "Unknown",
};

// ISO 639 codes (and the old ones some systems still use) of the languages the enumeration names.
constexpr std::pair<std::string_view, SystemLanguage> CODES[] = {
    {"af", SystemLanguage::Afrikaans},     {"ar", SystemLanguage::Arabic},
    {"eu", SystemLanguage::Basque},        {"be", SystemLanguage::Belarusian},
    {"bg", SystemLanguage::Bulgarian},     {"ca", SystemLanguage::Catalan},
    {"zh", SystemLanguage::Chinese},       {"cs", SystemLanguage::Czech},
    {"da", SystemLanguage::Danish},        {"nl", SystemLanguage::Dutch},
    {"en", SystemLanguage::English},       {"et", SystemLanguage::Estonian},
    {"fo", SystemLanguage::Faroese},       {"fi", SystemLanguage::Finnish},
    {"fr", SystemLanguage::French},        {"de", SystemLanguage::German},
    {"el", SystemLanguage::Greek},         {"he", SystemLanguage::Hebrew},
    {"iw", SystemLanguage::Hebrew},        {"hu", SystemLanguage::Hungarian},
    {"is", SystemLanguage::Icelandic},     {"id", SystemLanguage::Indonesian},
    {"in", SystemLanguage::Indonesian},    {"it", SystemLanguage::Italian},
    {"ja", SystemLanguage::Japanese},      {"ko", SystemLanguage::Korean},
    {"lv", SystemLanguage::Latvian},       {"lt", SystemLanguage::Lithuanian},
    {"no", SystemLanguage::Norwegian},     {"nb", SystemLanguage::Norwegian},
    {"nn", SystemLanguage::Norwegian},     {"pl", SystemLanguage::Polish},
    {"pt", SystemLanguage::Portuguese},    {"ro", SystemLanguage::Romanian},
    {"ru", SystemLanguage::Russian},       {"sh", SystemLanguage::SerboCroatian},
    {"sr", SystemLanguage::SerboCroatian}, {"hr", SystemLanguage::SerboCroatian},
    {"bs", SystemLanguage::SerboCroatian}, {"sk", SystemLanguage::Slovak},
    {"sl", SystemLanguage::Slovenian},     {"es", SystemLanguage::Spanish},
    {"sv", SystemLanguage::Swedish},       {"th", SystemLanguage::Thai},
    {"tr", SystemLanguage::Turkish},       {"uk", SystemLanguage::Ukrainian},
    {"vi", SystemLanguage::Vietnamese},
};

std::string Lower(std::string_view text) {
    std::string lower(text);
    // The lambda takes an unsigned char because std::tolower is undefined for most negative
    // values, which a plain char can hold for non-ASCII bytes.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

} // namespace

std::string_view SystemLanguageName(SystemLanguage language) {
    // A negative value turns into a huge unsigned index, so the one bounds check below covers both
    // ends.
    const auto index = static_cast<std::size_t>(language);
    return index < NAMES.size() ? NAMES[index] : "Unknown";
}

std::optional<SystemLanguage> SystemLanguageFromName(std::string_view name) {
    const auto it = std::find(NAMES.begin(), NAMES.end(), name);
    if (it == NAMES.end()) {
        return std::nullopt;
    }
    // "Unknown" is itself an entry, so that text gives the value Unknown, while an unlisted name
    // gives nullopt.
    return static_cast<SystemLanguage>(it - NAMES.begin());
}

SystemLanguage LanguageFromLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier]; some systems write "zh-TW".
    const std::string_view base = locale.substr(0, locale.find_first_of(".@"));
    // For "zh_TW.UTF-8" the base is "zh_TW" and the separator is at 2, which gives "zh" and "tw".
    const auto separator = base.find_first_of("_-");
    const std::string language = Lower(base.substr(0, separator));
    // Without a separator, npos + 1 would wrap to 0 and substr would return the whole text, making
    // "pt" its own territory; hence the separate empty case.
    const std::string territory =
        separator == std::string_view::npos ? "" : Lower(base.substr(separator + 1));
    if (language == "zh") {
        if (territory == "cn" || territory == "sg" || territory == "hans") {
            return SystemLanguage::ChineseSimplified;
        }
        if (territory == "tw" || territory == "hk" || territory == "mo" || territory == "hant") {
            return SystemLanguage::ChineseTraditional;
        }
        // A bare "zh" or a territory not listed above stays plain Chinese.
        return SystemLanguage::Chinese;
    }
    // Several codes may share a value ("he" and "iw" both give Hebrew), but no code appears twice,
    // so the order of CODES does not affect the result.
    for (const auto& [code, value] : CODES) {
        if (code == language) {
            return value;
        }
    }
    return SystemLanguage::Unknown;
}

} // namespace upright
