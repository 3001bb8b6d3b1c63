/*
 * Runs CsvReader::Read over texts held in memory, with one list of cases for well-formed input and
 * one for malformed input. Each case passes through a parameterised fixture as a row of data: a
 * good text must give exactly the expected records, and a bad one must give no records and an
 * error naming the line. The cases share no state, so another format rule needs just another row.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/CsvReader.h"

namespace upright {
namespace {

using Records = std::vector<CsvReader::Record>;

struct CsvCase {
    // Becomes the suffix of the test's name, so it must be unique in its list and hold only
    // characters a test name allows.
    const char* name;
    std::string text;
    Records expected;
};

class CsvReaderCases : public ::testing::TestWithParam<CsvCase> {};

TEST_P(CsvReaderCases, ReadsRecords) {
    const CsvCase& c = GetParam();
    const CsvReader::Result result = CsvReader::Read(c.text);
    // Stops here on a parse error, so the reader's own message is shown and not a mismatch of
    // records.
    ASSERT_TRUE(result.Ok()) << result.error;
    EXPECT_EQ(result.records, c.expected);
}

// A blank line gives no record, while a quoted empty field gives a record with one empty string.
// In the case with comma, quote and line break, three physical lines give two records, because the
// break inside the quotes belongs to the field. After the byte order mark the text starts with i,
// which is no hex digit; a letter such as a would be swallowed by the \xBF escape.
INSTANTIATE_TEST_SUITE_P(
    Csv, CsvReaderCases,
    ::testing::Values(
        CsvCase{"Plain", "a,b,c\n1,2,3\n", {{"a", "b", "c"}, {"1", "2", "3"}}},
        CsvCase{"NoFinalLineBreak", "a,b\n1,2", {{"a", "b"}, {"1", "2"}}},
        CsvCase{"CrLf", "a,b\r\n1,2\r\n", {{"a", "b"}, {"1", "2"}}},
        CsvCase{"ByteOrderMarkSkipped", "\xEF\xBB\xBFid,txt\n1,x\n", {{"id", "txt"}, {"1", "x"}}},
        CsvCase{"BlankLinesCountAsNothing", "\n\r\na\n\n\nb\n\n", {{"a"}, {"b"}}},
        CsvCase{"FieldsNotTrimmed", " a , b ", {{" a ", " b "}}},
        CsvCase{"EmptyFieldsKept", ",,\n", {{"", "", ""}}},
        CsvCase{"TrailingSeparatorBeforeCrLf", "1,a,\r\n2,b,", {{"1", "a", ""}, {"2", "b", ""}}},
        CsvCase{"QuotedKeyThenCrLf", "\"3\",x\r\n", {{"3", "x"}}},
        CsvCase{"RaggedRecords", "1,2,3\n4\n5,6\n", {{"1", "2", "3"}, {"4"}, {"5", "6"}}},
        CsvCase{"QuotedCommaQuoteAndLineBreak",
                "7,\"Hello, \"\"you\"\"\nthere\",end\n8,x\n",
                {{"7", "Hello, \"you\"\nthere", "end"}, {"8", "x"}}},
        CsvCase{"QuotedCrLfBecomesLineBreak", "\"a\r\nb\"\r\n", {{"a\nb"}}},
        CsvCase{"QuotedEmptyFieldIsARecord", "\"\"\n", {{""}}},
        CsvCase{"UnicodeText", "1,继续,繼續,Continue\n", {{"1", "继续", "繼續", "Continue"}}},
        CsvCase{"EmptyText", "", {}}),
    [](const ::testing::TestParamInfo<CsvCase>& info) { return std::string(info.param.name); });

struct MalformedCase {
    const char* name;
    std::string text;
    const char* fragment;
};

class CsvReaderMalformed : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(CsvReaderMalformed, ReportsLineAndGivesNoRecords) {
    const MalformedCase& c = GetParam();
    const CsvReader::Result result = CsvReader::Read(c.text);
    EXPECT_FALSE(result.Ok());
    // The line "a" before the fault reads well, yet it must not be handed out as a partial result.
    EXPECT_TRUE(result.records.empty());
    EXPECT_NE(result.error.find(c.fragment), std::string::npos) << result.error;
}

INSTANTIATE_TEST_SUITE_P(Csv, CsvReaderMalformed,
                         ::testing::Values(MalformedCase{"UnterminatedQuote", "a\nb,\"never\nclosed\n",
                                                         "line 2: a quoted field that never closes"},
                                           MalformedCase{"TextAfterClosingQuote", "a\n\"x\"y,1\n",
                                                         "line 2: text after the closing quote"},
                                           MalformedCase{"QuoteInsidePlainField", "a\nb\nab\"c\n",
                                                         "line 3: a quote inside an unquoted field"}),
                         [](const ::testing::TestParamInfo<MalformedCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace upright
