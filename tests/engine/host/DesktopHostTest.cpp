/*
 * Calls the desktop host by method name, the way game code would, and checks its answers, log
 * lines, files and errors. The fixture lays out a small package folder in a temporary directory,
 * names a data folder and counts restarts through a callback instead of restarting the process.
 * Each test builds its own host from those settings. Analytics events are checked by reading the
 * file back byte for byte, and bad requests must end in HostError.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/LogCapture.h"
#include "engine/host/DesktopHost.h"
#include "engine/host/HostError.h"
#include "tests/support/TestSupport.h"

namespace engine {
namespace {

// Binary mode keeps line ends untranslated, so the comparison sees the exact bytes on every
// platform.
std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class DesktopHostTest : public ::testing::Test {
protected:
    DesktopHostTest() {
        std::filesystem::create_directories(folder.Path() / "streaming/Table");
        std::ofstream(folder.Path() / "streaming/Table/Txt.csv", std::ios::binary)
            << "id,text\n1,\xE4\xBD\xA0\n";
        settings.streamingAssetsPath = folder.Path() / "streaming";
        settings.persistentDataPath = folder.Path() / "data";
        // The callback captures the fixture, which outlives the hosts that the tests create on
        // their stack.
        settings.restart = [this] { ++restarts; };
    }

    test::TempDir folder;
    LogCapture log;
    DesktopHostSettings settings;
    int restarts = 0;
};

TEST_F(DesktopHostTest, AnswersTheHostMethods) {
    DesktopHost host(settings);
    host.Call("openAd", {std::string(R"({"adName":"get_vit"})")});
    host.Call("hideAd", {std::string("banner")});
    // Number arguments travel as 64-bit integers; the text "50" is refused for this same method in
    // a later test.
    host.Call("startVibrator", {std::int64_t{50}});
    host.Call("rebootApp");
    EXPECT_FALSE(host.CallBool("isBannerShow"));
    const auto bytes = host.CallBytes("readByteFromAssets", {std::string("Table/Txt.csv")});
    // The bytes must come back unchanged, including the non-ASCII ones and the final newline.
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "id,text\n1,\xE4\xBD\xA0\n");
    EXPECT_TRUE(log.Contains(LogLevel::Info, R"(DesktopHost: openAd {"adName":"get_vit"})"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "DesktopHost: hideAd banner"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "DesktopHost: vibrate 50 ms"));
    EXPECT_EQ(restarts, 1);
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(DesktopHostTest, AnalyticsEventsBecomeJsonLines) {
    DesktopHost host(settings);
    host.Call("reportEvent",
              {std::string("{\"eventType\":1,\n \"eventName\":\"LEVEL1_COMPLETE\",\"exclude\":\"NE\"}")});
    host.Call("reportEvent", {std::string("not json")});
    // The fixture only names the data folder and does not create it, so it has to appear by the
    // time the first event is written.
    EXPECT_EQ(host.AnalyticsFilePath(), folder.Path() / "data" / DesktopHost::ANALYTICS_FILE_NAME);
    // The event arrived with a line break between its fields and is written back compactly to fit
    // on one line. Text that does not parse is kept as a quoted JSON string, with one warning.
    EXPECT_EQ(ReadText(host.AnalyticsFilePath()),
              "{\"eventType\":1,\"eventName\":\"LEVEL1_COMPLETE\",\"exclude\":\"NE\"}\n\"not json\"\n");
    EXPECT_EQ(log.Count(LogLevel::Warning, "analytics event is not JSON"), 1);
}

TEST_F(DesktopHostTest, AnalyticsFileStaysOneJsonValuePerLine) {
    // In the first case the byte E9 is not valid UTF-8 on its own, so it is replaced by U+FFFD,
    // the bytes EF BF BD. In the second, the file ends without a newline, so one is added before
    // the new event; the broken piece spoils its own line and not the next.
    const struct {
        const char* what;
        std::string before;
        std::string event;
        std::string after;
    } cases[] = {
        {"text that is not UTF-8", "", "caf\xE9", "\"caf\xEF\xBF\xBD\"\n"},
        {"last line cut short by a crash", "{\"eventType\":1", R"({"a":1})", "{\"eventType\":1\n{\"a\":1}\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DesktopHost host(settings);
        std::filesystem::create_directories(host.AnalyticsFilePath().parent_path());
        // Truncating gives each case its own starting content, since both use the same file.
        std::ofstream(host.AnalyticsFilePath(), std::ios::binary | std::ios::trunc) << c.before;
        EXPECT_NO_THROW(host.Call("reportEvent", {c.event}));
        EXPECT_EQ(ReadText(host.AnalyticsFilePath()), c.after);
    }
}

// Covers wrong names, wrong argument types and counts, and paths that do not name a file inside
// the package. A method is tied to its result type, so openAd is unknown when asked for a boolean.
TEST_F(DesktopHostTest, RefusesWhatItCannotDo) {
    DesktopHost host(settings);
    const struct {
        const char* what;
        std::function<void()> call;
    } cases[] = {
        {"unknown method", [&] { host.Call("launchRocket"); }},
        {"unknown boolean method", [&] { host.CallBool("openAd", {std::string("x")}); }},
        {"unknown bytes method", [&] { host.CallBytes("reportEvent", {std::string("x")}); }},
        {"text where a number goes", [&] { host.Call("startVibrator", {std::string("50")}); }},
        {"number where a text goes", [&] { host.Call("openAd", {std::int64_t{1}}); }},
        {"missing argument", [&] { host.Call("reportEvent"); }},
        {"argument to a method without", [&] { host.Call("rebootApp", {std::string("now")}); }},
        {"missing package file",
         [&] { host.CallBytes("readByteFromAssets", {std::string("Table/None.csv")}); }},
        {"path out of the package",
         [&] { host.CallBytes("readByteFromAssets", {std::string("../streaming/Table/Txt.csv")}); }},
        {"absolute path",
         [&] {
             // This file exists, as does the one behind the "../" path, so the refusal comes from
             // the form of the path and not from a missing file.
             host.CallBytes("readByteFromAssets", {(folder.Path() / "streaming/Table/Txt.csv").string()});
         }},
        {"empty path", [&] { host.CallBytes("readByteFromAssets", {std::string()}); }},
        {"a folder", [&] { host.CallBytes("readByteFromAssets", {std::string("Table")}); }},
    };
    for (const auto& c : cases) {
        EXPECT_THROW(c.call(), HostError) << c.what;
    }
    // The rejected rebootApp call must fail before it reaches the restart callback.
    EXPECT_EQ(restarts, 0);
}

TEST(DesktopHostRestart, WithoutACommandLineRestartIsAnError) {
    // The command line is static, so it is set to empty here rather than left to whatever ran
    // before. With nothing to run again, ReExec throws instead of returning quietly.
    DesktopHost::SetCommandLine(0, nullptr);
    EXPECT_THROW(DesktopHost::ReExec(), HostError);
}

} // namespace
} // namespace engine
