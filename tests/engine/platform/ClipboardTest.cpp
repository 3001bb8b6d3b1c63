#include "engine/platform/Clipboard.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

const char* const TEXT = "share: https://example.com/upright?level=12 体力";

TEST(ClipboardTest, HeadlessClipboardKeepsTheTextInProcess) {
    ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    EXPECT_TRUE(Clipboard::SetText(TEXT));
    EXPECT_EQ(Clipboard::GetText(), TEXT);
    EXPECT_TRUE(Clipboard::SetText(""));
    EXPECT_EQ(Clipboard::GetText(), "");
}

// The test script runs the tests under Xvfb when there is no display, so this is the X11 clipboard there;
// without any display SDL may fall back to its offscreen driver, which keeps the text itself.
TEST(ClipboardTest, SystemClipboardRoundTripsUnderSdlVideo) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        GTEST_SKIP() << "no video driver: " << SDL_GetError();
    }
    RecordProperty("video_driver", SDL_GetCurrentVideoDriver());
    // X11 only serves a selection owned by a window of ours.
    SDL_Window* window = SDL_CreateWindow("clipboard", 0, 0, 16, 16, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    EXPECT_TRUE(Clipboard::SetText(TEXT));
    EXPECT_EQ(Clipboard::GetText(), TEXT);
    SDL_DestroyWindow(window);
    SDL_Quit();
}

} // namespace
} // namespace engine
