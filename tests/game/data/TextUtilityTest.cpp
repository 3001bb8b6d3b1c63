/*
 * Checks text lookup by id and language, one-argument formatting and colour markup against a small
 * CSV table written to a temporary directory. The fixture points the paths at that directory,
 * marks the table dirty and sets English, so the next lookup loads these rows. Lookup and format
 * failures come back as empty or unformatted text with an error line in the log, and the tests
 * check both sides. Paths, preferences and the loaded table are shared by the process, so the
 * fixture resets them before and after each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/LogCapture.h"
#include "engine/platform/Paths.h"
#include "engine/platform/PreferencesStore.h"
#include "game/core/CoreUtils.h"
#include "game/data/TextUtility.h"
#include "tests/support/RuntimeFixture.h"
#include "tests/support/TestSupport.h"

namespace upright {
namespace {

// A text table of our own, and a preference store of our own for the language setting.
class TextUtilityTest : public engine::test::RuntimeFixture {
protected:
    TextUtilityTest() {
        std::filesystem::create_directories(dir.Path() / "StreamingAssets" / "Table");
        // The temporary stream closes at the end of this statement, so the whole file is on disk
        // before a lookup can load it. Four rows come before the data: column names, types and two
        // rows of dashes. Rows 60 to 63 hold format widths or precisions that must be refused, and
        // row 64 holds one that must pass.
        std::ofstream(dir.Path() / "StreamingAssets" / "Table" / "Txt.csv")
            << "id,txt,traditional,english,vietnamese,thai,japanese\n"
               "int,string,string,string,string,string,string\n"
               "-,-,-,-,-,-,-\n"
               "-,-,-,-,-,-,-\n"
               "7,确定,確定,OK,OK-vi,OK-th,OK-ja\n"
               "34,体力{0},體力{0},Stamina {0},v,t,j\n"
               "36,{0}秒三连跳,{0}秒三連跳,Triple jump for {0} seconds!,v,t,j\n"
               "50,{{{0}}},{{{0}}},{{{0}}},v,t,j\n"
               "51,{0,{0,\"broken {0\",v,t,j\n"
               "52,还有<color=#00FF00>{0}</color>次,還有<color=#00FF00>{0}</color>次,<color=#00FF00>{0}</"
               "color> left,v,t,j\n"
               "60,[{0:>2000000000}],[{0:>2000000000}],[{0:>2000000000}],v,t,j\n"
               "61,[{0:.2000000000}],[{0:.2000000000}],[{0:.2000000000}],v,t,j\n"
               "62,[{0:{0}}],[{0:{0}}],[{0:{0}}],v,t,j\n"
               "63,[{0:*^257}],[{0:*^257}],[{0:*^257}],v,t,j\n"
               "64,[{0:*^6}] {{0:9999999999}},[{0:*^6}],[{0:*^6}] {{0:9999999999}},v,t,j\n";
        engine::Paths::SetAssetsRoot(dir.Path());
        engine::Paths::SetPersistentDataPath(dir.Path() / "data");
        engine::PreferencesStore::ResetDefault();
        CoreUtils::ResetForTests();
        // The table belongs to the loader and not to the fixture, so without this a test could
        // read rows loaded earlier.
        TableLoader<int, Txt>::SetDataDirty(true);
        CoreUtils::SetSystemLanguage(SystemLanguage::English);
    }
    // The body runs before dir is destroyed. Marking the table dirty makes the next user load its
    // own file instead of keeping these rows.
    ~TextUtilityTest() override {
        TableLoader<int, Txt>::SetDataDirty(true);
        CoreUtils::ResetForTests();
        engine::PreferencesStore::ResetDefault();
        engine::Paths::ResetSettings();
    }
    engine::test::TempDir dir;
};

// Japanese, Vietnamese and Thai have filled columns of their own in row 7, such as OK-ja, yet they
// must give the English text, as must a language without a column.
TEST_F(TextUtilityTest, PicksTheColumnOfTheLanguage) {
    struct Case {
        SystemLanguage language;
        const char* text;
    };
    for (const Case& c :
         {Case{SystemLanguage::ChineseSimplified, "确定"}, Case{SystemLanguage::Chinese, "确定"},
          Case{SystemLanguage::ChineseTraditional, "確定"}, Case{SystemLanguage::English, "OK"},
          Case{SystemLanguage::Japanese, "OK"}, Case{SystemLanguage::Vietnamese, "OK"},
          Case{SystemLanguage::Thai, "OK"}, Case{SystemLanguage::French, "OK"}}) {
        EXPECT_EQ(TextUtility::GetText(7, c.language), c.text) << SystemLanguageName(c.language);
    }
}

TEST_F(TextUtilityTest, FollowsTheCurrentLanguageOnEveryCall) {
    EXPECT_EQ(TextUtility::GetText(7), "OK");
    CoreUtils::SetSystemLanguage(SystemLanguage::ChineseTraditional);
    EXPECT_EQ(TextUtility::GetText(7), "確定");
    // Unknown stands for the current language here, so the result follows the switch made above.
    EXPECT_EQ(TextUtility::GetText(7, SystemLanguage::Unknown, CommonColor::None), "確定");
    CoreUtils::SetSystemLanguage(SystemLanguage::ChineseSimplified);
    EXPECT_EQ(TextUtility::GetTextAndFormat(34, "+3"), "体力+3");
}

TEST_F(TextUtilityTest, FormatsOneArgumentAndColours) {
    EXPECT_EQ(TextUtility::GetTextAndFormat(34, "-" + std::to_string(2), CommonColor::Red),
              "<color=red>Stamina -2</color>");
    EXPECT_EQ(TextUtility::GetTextAndFormat(34, "+30", CommonColor::LightGreen),
              "<color=#00FF00>Stamina +30</color>");
    // A whole float is shown without decimals: 60.0f becomes 60.
    EXPECT_EQ(TextUtility::GetTextAndFormat(36, 60.0f), "Triple jump for 60 seconds!");
    EXPECT_EQ(TextUtility::GetTextAndFormat(50, 5), "{5}") << "doubled braces are literal";
    // Row 52 has a colour tag of its own. The requested colour goes around the finished text, so
    // the two tags nest.
    EXPECT_EQ(TextUtility::GetTextAndFormat(52, 2, CommonColor::Grey),
              "<color=#808080ff><color=#00FF00>2</color> left</color>");
    EXPECT_EQ(TextUtility::GetText(7, CommonColor::None), "OK") << "no markup without a colour";
    EXPECT_EQ(TextUtility::GetText(7, CommonColor::Orange), "<color=orange>OK</color>");
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(TextUtilityTest, MissingIdGivesEmptyTextAndOneLogLine) {
    // The colour is not applied to a missing text: the result is empty and not an empty pair of
    // tags, and the format step adds no second log line.
    EXPECT_EQ(TextUtility::GetTextAndFormat(999, 3, CommonColor::Red), "");
    EXPECT_EQ(log.Texts(engine::LogLevel::Error), std::vector<std::string>{"get text error: id = 999"});
    log.Clear();
    EXPECT_EQ(TextUtility::GetText(0), "");
    EXPECT_EQ(log.Texts(engine::LogLevel::Error), std::vector<std::string>{"get text error: id = 0"});
}

TEST_F(TextUtilityTest, BrokenFormatIsLoggedAndShownUnformatted) {
    // The quotes around the English cell of row 51 belong to the CSV and are gone here. What
    // remains has an opening brace that never closes.
    EXPECT_EQ(TextUtility::GetTextAndFormat(51, 1), "broken {0");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "format text error: id = 51"));
}

TEST_F(TextUtilityTest, HugeOrArgumentTakenWidthsAreRefusedAndShownUnformatted) {
    const struct {
        int id;
        // In order: a huge width, a huge precision, a width taken from an argument, and a width of
        // 257 with a fill character.
        const char* shown;
    } refused[] = {
        {60, "[{0:>2000000000}]"}, {61, "[{0:.2000000000}]"}, {62, "[{0:{0}}]"}, {63, "[{0:*^257}]"}};
    for (const auto& c : refused) {
        SCOPED_TRACE(c.id);
        // Each case needs an error line of its own, not one left by the case before.
        log.Clear();
        // The argument is a floating-point number, so a precision is a valid kind of format for it
        // and row 61 is refused for its size alone.
        EXPECT_EQ(TextUtility::GetTextAndFormat(c.id, 3.5), c.shown);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "format text error: id = " + std::to_string(c.id)))
            << ::testing::PrintToString(log.Errors());
    }
    // A small width still pads, and digits inside literal braces are text, not a width.
    log.Clear();
    // Centring 7 in six places leaves five fill characters, two on the left and three on the
    // right.
    EXPECT_EQ(TextUtility::GetTextAndFormat(64, 7), "[**7***] {0:9999999999}");
    EXPECT_EQ(TextUtility::GetTextAndFormat(36, 60.0f), "Triple jump for 60 seconds!");
    EXPECT_TRUE(log.Errors().empty()) << ::testing::PrintToString(log.Errors());
}

TEST_F(TextUtilityTest, EveryColourHasItsMarkup) {
    const std::pair<CommonColor, const char*> expected[] = {
        {CommonColor::Grey, "<color=#808080ff>a{b}</color>"},
        {CommonColor::Black, "<color=black>a{b}</color>"},
        {CommonColor::NormalBlack, "<color=#323232ff>a{b}</color>"},
        {CommonColor::LightBlue, "<color=#8CCAFF>a{b}</color>"},
        {CommonColor::Orange, "<color=orange>a{b}</color>"},
        {CommonColor::Green, "<color=green>a{b}</color>"},
        {CommonColor::Red, "<color=red>a{b}</color>"},
        {CommonColor::White, "<color=white>a{b}</color>"},
        {CommonColor::LightGreen, "<color=#00FF00>a{b}</color>"},
    };
    for (const auto& [color, text] : expected) {
        // The braces in the sample show that colouring does not treat its text as a format.
        EXPECT_EQ(TextUtility::SetTxtColor("a{b}", color), text);
    }
    // A colour added to the map fails here until it gets a row in the list above.
    EXPECT_EQ(TextUtility::ColorMap().size(), 9u);
    // Asking for markup with None returns the text but logs an error, while GetText with None
    // skips the markup silently.
    EXPECT_EQ(TextUtility::SetTxtColor("plain", CommonColor::None), "plain");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "SetTxtColor: no markup"));
}

TEST_F(TextUtilityTest, UnreadableTableGivesEmptyTexts) {
    std::filesystem::remove(dir.Path() / "StreamingAssets" / "Table" / "Txt.csv");
    // Removing the file is not enough: the table must be dirty for the next lookup to try loading
    // it again.
    TableLoader<int, Txt>::SetDataDirty(true);
    EXPECT_EQ(TextUtility::GetText(7), "");
    EXPECT_TRUE(TextUtility::TextList().empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Load csv :Txt fail "));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "get text error: id = 7"));
}

} // namespace
} // namespace upright
