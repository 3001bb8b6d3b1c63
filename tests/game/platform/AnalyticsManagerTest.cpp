/*
 * Sends analytics reports through a real desktop host and compares the text that the host writes
 * to its file. The fixture installs the host on a temporary folder and selects the Android
 * manager, so a report travels from AnalyticsManager through the bridge to the host and comes back
 * through Sent(). The host is global and is removed after the test. The milestone table is checked
 * without a host.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "engine/host/DesktopHost.h"
#include "engine/host/Host.h"
#include "game/platform/AnalyticsManager.h"
#include "game/platform/NativeBrige.h"
#include "game/platform/ReportEventName.h"
#include "tests/support/TestSupport.h"

namespace upright {
namespace {

class AnalyticsManagerTest : public ::testing::Test {
protected:
    AnalyticsManagerTest() {
        engine::DesktopHostSettings settings;
        settings.persistentDataPath = folder.Path();
        auto host = std::make_unique<engine::DesktopHost>(settings);
        // Asked for before the move below, which leaves the local pointer null.
        file = host->AnalyticsFilePath();
        engine::Host::Install(std::move(host));
        NativeBrige::SelectNativeManager(NativeManagerKind::Android);
    }
    // The host goes before the temporary folder does, since members are destroyed after this body.
    ~AnalyticsManagerTest() override { engine::Host::Install(nullptr); }

    std::string Sent() const {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    engine::test::TempDir folder;
    std::filesystem::path file;
};

TEST_F(AnalyticsManagerTest, EventsReachTheHostAsCompactJson) {
    const auto& levels = ReportEventName::Archive::ReportLevelMap();
    AnalyticsManager::ReportEvent(
        AnalyticsManager::BuildData(ReportEventName::EventType::LEVEL, levels.at(1), "NE"));
    AnalyticsManager::ReportEvent(ReportEventName::EventType::LEVEL, "LEVEL10_COMPLETE");
    // The C++ type of a value decides its type name, the value itself is sent as text, and the
    // index counts from 0 in the order of adding.
    ReportData data("share");
    data.AddData("level", 3)
        .AddData("channel", std::string("menu"))
        .AddData("ratio", 0.5f)
        .AddData("first", true);
    AnalyticsManager::ReportEvent(data);
    // A ready string is passed on as it is, without being wrapped.
    AnalyticsManager::ReportEvent(R"({"raw":true})");
    EXPECT_EQ(Sent(), "{\"eventType\":1,\"eventName\":\"LEVEL1_COMPLETE\",\"exclude\":\"NE\"}\n"
                      "{\"eventType\":1,\"eventName\":\"LEVEL10_COMPLETE\",\"exclude\":\"\"}\n"
                      "{\"eventID\":\"share\",\"data\":["
                      "{\"key\":\"level\",\"type\":\"Int32\",\"value\":\"3\",\"index\":0},"
                      "{\"key\":\"channel\",\"type\":\"String\",\"value\":\"menu\",\"index\":1},"
                      "{\"key\":\"ratio\",\"type\":\"Single\",\"value\":\"0.5\",\"index\":2},"
                      "{\"key\":\"first\",\"type\":\"Boolean\",\"value\":\"True\",\"index\":3}]}\n"
                      "{\"raw\":true}\n");
}

TEST_F(AnalyticsManagerTest, TextsThatAreNotUtf8AreSentWithReplacementCharacters) {
    // A truncated multi-byte character (a name cut at a byte limit) must not throw out of the report.
    ReportData data("share");
    // E4 opens a three-byte character and the third byte is missing; the two bytes together become
    // one replacement character, EF BF BD.
    data.AddData("name", std::string("\xE4\xBD"));
    EXPECT_NO_THROW(AnalyticsManager::ReportEvent(data));
    EXPECT_NO_THROW(AnalyticsManager::ReportEvent(AnalyticsManager::BuildData(1, "caf\xE9", "")));
    EXPECT_EQ(Sent(), "{\"eventID\":\"share\",\"data\":["
                      "{\"key\":\"name\",\"type\":\"String\",\"value\":\"\xEF\xBF\xBD\",\"index\":0}]}\n"
                      "{\"eventType\":1,\"eventName\":\"caf\xEF\xBF\xBD\",\"exclude\":\"\"}\n");
}

TEST(ReportEventNameTest, MilestoneLevels) {
    const auto& levels = ReportEventName::Archive::ReportLevelMap();
    EXPECT_EQ(levels.size(), 5u);
    // Level 3 is no milestone. count is used because at would throw for it.
    EXPECT_EQ(levels.count(3), 0u);
    EXPECT_EQ(levels.at(2), "LEVELNOAD_COMPLETE");
    EXPECT_EQ(levels.at(4), "LEVELSTARTAD_COMPLETE");
    EXPECT_EQ(levels.at(19), "LEVELBOSS_COMPLETE");
}

} // namespace
} // namespace upright
