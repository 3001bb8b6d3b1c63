/*
 * Checks the mapping from locale names to languages with a table of samples, and the conversion
 * between languages and their names over the whole enum range.
 */
#include <gtest/gtest.h>

#include "game/core/SystemLanguage.h"

namespace upright {
namespace {

TEST(SystemLanguageTest, LocaleNamesMapToLanguages) {
    // For zh the region picks the script, and without one the plain Chinese value is used.
    // Encodings after a dot and modifiers after an at sign are ignored, and a hyphen separates as
    // well as an underscore.
    const struct {
        const char* locale;
        SystemLanguage language;
    } cases[] = {
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
        {"zh_SG", SystemLanguage::ChineseSimplified},
        {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
        {"zh_HK", SystemLanguage::ChineseTraditional},
        {"zh_MO.Big5", SystemLanguage::ChineseTraditional},
        {"zh-TW", SystemLanguage::ChineseTraditional},
        {"zh", SystemLanguage::Chinese},
        {"en_GB.UTF-8", SystemLanguage::English},
        {"de_DE@euro", SystemLanguage::German},
        {"pt_BR", SystemLanguage::Portuguese},
        {"nb_NO.UTF-8", SystemLanguage::Norwegian},
        {"sr_RS@latin", SystemLanguage::SerboCroatian},
        {"C", SystemLanguage::Unknown},
        {"POSIX", SystemLanguage::Unknown},
        {"C.UTF-8", SystemLanguage::Unknown},
        {"", SystemLanguage::Unknown},
        {"xx_YY", SystemLanguage::Unknown},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LanguageFromLocale(c.locale), c.language) << c.locale;
    }
}

TEST(SystemLanguageTest, NamesRoundTripExactly) {
    EXPECT_EQ(SystemLanguageName(SystemLanguage::Afrikaans), "Afrikaans");
    // Pins the upper end of the loop below.
    EXPECT_EQ(static_cast<int>(SystemLanguage::Unknown), 42);
    for (int value = 0; value <= 42; ++value) {
        const auto language = static_cast<SystemLanguage>(value);
        // Two languages sharing a name could not both come back, so this also proves the names
        // distinct.
        EXPECT_EQ(SystemLanguageFromName(SystemLanguageName(language)), language);
    }
    // Lookup is case sensitive, and a miss gives nullopt, not Unknown.
    EXPECT_EQ(SystemLanguageFromName("english"), std::nullopt);
}

} // namespace
} // namespace upright
