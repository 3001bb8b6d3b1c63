/*
 * Checks the helpers that read JSON members as text, int or bool, mostly against one shared
 * document. A member can hold a native value or its text form, and both must read alike. The tests
 * also fix which failures throw silently and which are logged first.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/LogCapture.h"
#include "game/core/ClassExtensions.h"

namespace upright {
namespace {

const nlohmann::ordered_json DOCUMENT = nlohmann::ordered_json::parse(
    R"({"text": "12", "number": 7, "fraction": 1.5, "flag": true, "upper": "TRUE", "negative": " -3 ", "word": "x"})");

TEST(ClassExtensionsTest, ReadsTheTextFormOfMembers) {
    EXPECT_EQ(ClassExtensions::GetString(DOCUMENT, "text"), "12");
    EXPECT_EQ(ClassExtensions::GetString(DOCUMENT, "number"), "7");
    EXPECT_EQ(ClassExtensions::GetString(DOCUMENT, "fraction"), "1.5");
    // A JSON true reads as "True" with a capital, not as "true".
    EXPECT_EQ(ClassExtensions::GetString(DOCUMENT, "flag"), "True");
    EXPECT_EQ(ClassExtensions::GetInt(DOCUMENT, "text"), 12);
    EXPECT_EQ(ClassExtensions::GetInt(DOCUMENT, "number"), 7);
    // The text is " -3 ": blanks around the number are accepted.
    EXPECT_EQ(ClassExtensions::GetInt(DOCUMENT, "negative"), -3);
    EXPECT_EQ(ClassExtensions::OptString(DOCUMENT, "missing", "d"), "d");
    EXPECT_EQ(ClassExtensions::OptInt(DOCUMENT, "missing", 9), 9);
    EXPECT_TRUE(ClassExtensions::OptBool(DOCUMENT, "upper", false));
    EXPECT_TRUE(ClassExtensions::OptBool(DOCUMENT, "flag", false));
    EXPECT_FALSE(ClassExtensions::OptBool(DOCUMENT, "missing", false));
}

TEST(ClassExtensionsTest, ErrorsReachTheCaller) {
    engine::LogCapture log;
    EXPECT_ANY_THROW(ClassExtensions::GetString(DOCUMENT, "missing"));
    EXPECT_THROW(ClassExtensions::GetInt(DOCUMENT, "word"), std::invalid_argument);
    // 1.5 is refused, not cut down to 1.
    EXPECT_THROW(ClassExtensions::GetInt(DOCUMENT, "fraction"), std::invalid_argument);
    // The fallback serves only a member that is absent; one that is present but unreadable still
    // throws.
    EXPECT_THROW(ClassExtensions::OptInt(DOCUMENT, "word", 1), std::invalid_argument);
    EXPECT_THROW(ClassExtensions::OptBool(DOCUMENT, "text", true), std::invalid_argument);
    // None of the failures above may log an error.
    EXPECT_TRUE(log.Errors().empty());

    // Asking a value that is not an object is the JSON reader's own error: logged, then passed on.
    EXPECT_ANY_THROW(ClassExtensions::GetString(nlohmann::ordered_json::array({1}), "text"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "parse json error: "), 1);
}

TEST(ClassExtensionsTest, SmallHelpers) {
    enum class Kind { A, B, C };
    EXPECT_EQ(ClassExtensions::IntValue(Kind::C), 2);
    std::string text;
    // The inner call returns the same string it appended to, so the outer call adds its line to
    // text as well.
    ClassExtensions::AppendStrByLine(ClassExtensions::AppendStrByLine(text, "a"), "b");
    EXPECT_EQ(text, "a\nb\n");
}

} // namespace
} // namespace upright
