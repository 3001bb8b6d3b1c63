/*
 * Checks which addresses may be handed to the system and what opening one does. A table covers the
 * scheme filter, then Open is called once with a refused address and once with an allowed one.
 * Both calls return false, so the log is what tells a refusal from a missing display.
 */
#include "engine/platform/UrlOpener.h"

#include <gtest/gtest.h>

#include "engine/core/LogCapture.h"

namespace engine {
namespace {

TEST(UrlOpenerTest, OnlyWebAndStoreAddressesAreAllowed) {
    // The upper-case HTTP row requires the scheme to match regardless of case.
    const std::pair<const char*, bool> cases[] = {
        {"https://example.com/game", true},
        {"HTTP://example.com", true},
        {"market://details?id=com.example.game", true},
        {"itms-apps://itunes.apple.com/app/id123", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"/usr/bin/xterm", false},
        {"", false},
        {"sms:+100", false},
    };
    for (const auto& [url, allowed] : cases) {
        EXPECT_EQ(UrlOpener::IsAllowed(url), allowed) << url;
    }
}

TEST(UrlOpenerTest, RefusedAddressIsAnErrorAndHeadlessOpenLaunchesNothing) {
    LogCapture log;
    EXPECT_FALSE(UrlOpener::Open("file:///etc/passwd"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "refusing to open the address \"file:///etc/passwd\""));

    EXPECT_FALSE(UrlOpener::Open("https://example.com/")); // no SDL video in this test program
    EXPECT_TRUE(log.Contains(LogLevel::Info, "open url (no display, not launched): https://example.com/"));
}

} // namespace
} // namespace engine
