#pragma once
#include <optional>
#include <string_view>

namespace upright {

// The platform's system languages, values 0 to 42; the value name is what the preferences keep.
enum class SystemLanguage {
    Afrikaans,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    ChineseSimplified,
    ChineseTraditional,
    Unknown,
};

// The value's name ("ChineseTraditional").
std::string_view SystemLanguageName(SystemLanguage language);
// The value of that exact name (letter case included), or nothing.
std::optional<SystemLanguage> SystemLanguageFromName(std::string_view name);
// The language of a POSIX locale name ("zh_TW.UTF-8", "de_DE@euro", "pt"): zh_CN and zh_SG are
// ChineseSimplified, zh_TW, zh_HK and zh_MO ChineseTraditional, other languages by their code; Unknown
// for "C", "POSIX", empty or an unknown code.
SystemLanguage LanguageFromLocale(std::string_view locale);

} // namespace upright
