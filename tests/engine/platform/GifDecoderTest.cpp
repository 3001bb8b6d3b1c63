/*
 * Checks the GIF decoder against files built in memory, so each expected pixel follows from the
 * frame descriptions in the test itself. Rect and Fill describe frames, EncodeGif turns them into
 * bytes, and Pixel reads the decoded result, in which every frame is a full RGBA canvas with the
 * earlier frames already composited in. The later tests feed cut, random and damaged bytes and
 * hold the decoder to one contract: either an error with no frames, or frames that fit the
 * reported size.
 */
#include "engine/platform/GifDecoder.h"

#include <array>
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <string>

#include "tests/support/TestGif.h"

namespace engine {
namespace {

using test::EncodeGif;
using test::TestFrame;

using test::Bytes;
using Rgba = std::array<std::uint8_t, 4>;

// The colours of test::PALETTE, and what shows where nothing is drawn.
const Rgba CLEAR = {0, 0, 0, 0};
// In the global palette index 1 is red, 2 is green and 3 is blue; the tests below pass these
// indices as bare numbers.
const Rgba RED = {255, 0, 0, 255};
const Rgba GREEN = {0, 255, 0, 255};
const Rgba BLUE = {0, 0, 255, 255};
const Rgba YELLOW = {255, 255, 0, 255};

// Leaves the indices empty: the caller must add width · height of them, row by row from the top.
TestFrame Rect(int left, int top, int width, int height) {
    TestFrame frame;
    frame.left = left;
    frame.top = top;
    frame.width = width;
    frame.height = height;
    return frame;
}

TestFrame Fill(int left, int top, int width, int height, std::uint8_t index) {
    TestFrame frame = Rect(left, top, width, height);
    frame.indices.assign(static_cast<std::size_t>(width * height), index);
    return frame;
}

// Coordinates are those of the canvas, not of the frame's own patch. On a canvas 4 wide, pixel
// (2,1) starts at byte (1 · 4 + 2) · 4 = 24.
Rgba Pixel(const GifDecoder::Animation& animation, std::size_t frame, int x, int y) {
    const auto* p =
        &animation.frames.at(frame).rgba.at((static_cast<std::size_t>(y) * animation.width + x) * 4);
    return {p[0], p[1], p[2], p[3]};
}

TEST(GifDecoderTest, TwoFramesWithDelaysTransparencyAndLoopCount) {
    TestFrame first = Fill(0, 0, 4, 4, 1); // all red
    first.delayCentiseconds = 10;
    // Second frame: a 2x2 patch at (1,1), left column green, right column transparent (index 0).
    TestFrame second = Rect(1, 1, 2, 2);
    // Two rows of two: canvas pixels (1,1) and (1,2) become green, while (2,1) and (2,2) use the
    // transparent index.
    second.indices = {2, 0, 2, 0};
    second.delayCentiseconds = 25;
    second.transparent = 0;
    const Bytes bytes = EncodeGif(4, 4, {first, second}, 0);

    const GifDecoder::Result result = GifDecoder::Decode(bytes);
    ASSERT_TRUE(result.Ok()) << result.error;
    const GifDecoder::Animation& animation = result.animation;
    EXPECT_EQ(animation.width, 4);
    EXPECT_EQ(animation.height, 4);
    EXPECT_EQ(animation.loopCount, 0);
    ASSERT_EQ(animation.frames.size(), 2u);
    EXPECT_FLOAT_EQ(animation.frames[0].delaySeconds, 0.10f);
    EXPECT_FLOAT_EQ(animation.frames[1].delaySeconds, 0.25f);
    // The second frame stores only a 2x2 patch but must still come out as the whole 4x4 canvas.
    for (const auto& frame : animation.frames) {
        EXPECT_EQ(frame.rgba.size(), 4u * 4u * 4u);
    }
    EXPECT_EQ(Pixel(animation, 0, 1, 1), RED);
    EXPECT_EQ(Pixel(animation, 1, 1, 1), GREEN);
    EXPECT_EQ(Pixel(animation, 1, 2, 1), RED); // transparent index shows the frame below
    EXPECT_EQ(Pixel(animation, 1, 0, 0), RED); // outside the patch: kept from frame 0
    EXPECT_EQ(Pixel(animation, 1, 1, 2), GREEN);
}

TEST(GifDecoderTest, DisposalMethodsDecideWhatTheNextFrameDrawsOn) {
    struct Case {
        const char* name;
        // Disposal is applied after a frame has been shown and before the next is drawn, so the
        // patch's method can only be seen in frame 2.
        int disposal;
        Rgba patchAfter; // pixel (1,1) in frame 2, which frame 2 does not touch
        Rgba outsideAfter;
    };
    const Case cases[] = {
        {"unspecified keeps", DISPOSAL_UNSPECIFIED, BLUE, RED},
        {"do not dispose keeps", DISPOSE_DO_NOT, BLUE, RED},
        {"background clears the rect", DISPOSE_BACKGROUND, CLEAR, RED},
        {"previous restores", DISPOSE_PREVIOUS, RED, RED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestFrame base = Fill(0, 0, 4, 4, 1);  // red canvas
        TestFrame patch = Fill(1, 1, 2, 2, 3); // blue patch, disposed by the case's method
        patch.disposal = c.disposal;
        TestFrame corner = Fill(3, 3, 1, 1, 2); // green corner, away from the patch
        const GifDecoder::Result result = GifDecoder::Decode(EncodeGif(4, 4, {base, patch, corner}, 0));
        ASSERT_TRUE(result.Ok()) << result.error;
        ASSERT_EQ(result.animation.frames.size(), 3u);
        // Frame 1 shows the patch whichever method it carries; disposing of it too early would
        // lose the blue here.
        EXPECT_EQ(Pixel(result.animation, 1, 1, 1), BLUE);
        EXPECT_EQ(Pixel(result.animation, 2, 1, 1), c.patchAfter);
        // Pixel (0,0) lies outside the patch, which covers 1 to 2 on both axes, so clearing to
        // background must not reach it.
        EXPECT_EQ(Pixel(result.animation, 2, 0, 0), c.outsideAfter);
        EXPECT_EQ(Pixel(result.animation, 2, 3, 3), GREEN);
    }
}

TEST(GifDecoderTest, FirstFrameSmallerThanTheScreenLeavesTheRestTransparent) {
    const GifDecoder::Result result =
        GifDecoder::Decode(EncodeGif(3, 2, {Fill(1, 0, 1, 1, 1)}, std::nullopt));
    ASSERT_TRUE(result.Ok()) << result.error;
    EXPECT_EQ(Pixel(result.animation, 0, 1, 0), RED);
    EXPECT_EQ(Pixel(result.animation, 0, 0, 0), CLEAR);
    EXPECT_EQ(Pixel(result.animation, 0, 2, 1), CLEAR);
    EXPECT_EQ(result.animation.loopCount, 1); // no loop extension: play once
}

TEST(GifDecoderTest, LocalPaletteOverridesTheGlobalOne) {
    // Both frames draw with index 1, so only the choice of palette can make one yellow and the
    // other red.
    TestFrame frame = Fill(0, 0, 2, 1, 1);
    frame.localPalette = {{0, 0, 0}, {255, 255, 0}};
    const GifDecoder::Result result = GifDecoder::Decode(EncodeGif(2, 1, {frame, Fill(1, 0, 1, 1, 1)}, 3));
    ASSERT_TRUE(result.Ok()) << result.error;
    EXPECT_EQ(result.animation.loopCount, 3);
    EXPECT_EQ(Pixel(result.animation, 0, 0, 0), YELLOW);
    EXPECT_EQ(Pixel(result.animation, 1, 0, 0), YELLOW);
    EXPECT_EQ(Pixel(result.animation, 1, 1, 0), RED); // the next frame is back on the global palette
}

TEST(GifDecoderTest, InterlacedRowsComeOutInOrder) {
    // Interlacing stores rows 0, 8, then 4, then 2, 6, 10, then 1, 3, 5, 7, 9, so 11 rows reach
    // all four passes.
    constexpr int HEIGHT = 11; // every pass has rows
    TestFrame frame = Rect(0, 0, 1, HEIGHT);
    for (int y = 0; y < HEIGHT; ++y) {
        // The colours cycle so that misplaced rows show: left in stored order, the second row
        // would be row 8's blue (1 + 8 % 3 = 3) instead of row 1's green.
        frame.indices.push_back(static_cast<std::uint8_t>(1 + y % 3));
    }
    frame.interlace = true;
    const GifDecoder::Result result = GifDecoder::Decode(EncodeGif(1, HEIGHT, {frame}, 0));
    ASSERT_TRUE(result.Ok()) << result.error;
    const Rgba byIndex[] = {CLEAR, RED, GREEN, BLUE};
    for (int y = 0; y < HEIGHT; ++y) {
        EXPECT_EQ(Pixel(result.animation, 0, 0, y), byIndex[1 + y % 3]) << "row " << y;
    }
}

TEST(GifDecoderTest, AsyncDecodeGivesTheSameResult) {
    TestFrame frame = Fill(0, 0, 3, 3, 2);
    frame.delayCentiseconds = 7;
    const Bytes bytes = EncodeGif(3, 3, {frame}, 5);
    auto pending = GifDecoder::DecodeAsync(bytes);
    // Both decodes are started before either result is collected. The cut one must report its
    // failure through the Result, since an exception out of get() would fail the test.
    auto broken = GifDecoder::DecodeAsync(Bytes(bytes.begin(), bytes.begin() + 20));
    const GifDecoder::Result result = pending.get();
    ASSERT_TRUE(result.Ok()) << result.error;
    EXPECT_EQ(result.animation.loopCount, 5);
    EXPECT_FLOAT_EQ(result.animation.frames.at(0).delaySeconds, 0.07f);
    EXPECT_EQ(Pixel(result.animation, 0, 2, 2), GREEN);
    EXPECT_FALSE(broken.get().Ok());
}

// A refusal has three parts: not Ok, a reason in the error text, and no frames left over from what
// was decoded before the fault.
void ExpectFailure(const Bytes& bytes, const std::string& what) {
    const GifDecoder::Result result = GifDecoder::Decode(bytes);
    EXPECT_FALSE(result.Ok()) << what;
    EXPECT_FALSE(result.error.empty()) << what;
    EXPECT_TRUE(result.animation.frames.empty()) << what;
}

TEST(GifDecoderTest, MalformedBytesGiveAnErrorAndNoFrames) {
    const Bytes valid = EncodeGif(4, 4, {Fill(0, 0, 4, 4, 1), Fill(1, 1, 2, 2, 2)}, 0);
    // Proves the uncut file decodes, otherwise the truncations below would be refused for the
    // wrong reason.
    ASSERT_TRUE(GifDecoder::Decode(valid).Ok());

    ExpectFailure({}, "empty");
    const std::string png = "\x89PNG\r\n\x1a\n";
    ExpectFailure(Bytes(png.begin(), png.end()), "a PNG signature");
    // Every truncation of a valid file, the header alone included, is refused.
    for (std::size_t size = 0; size < valid.size(); ++size) {
        // The longest cut drops just the last byte, so a file that has all its image data but
        // lacks the trailer is refused as well.
        ExpectFailure(Bytes(valid.begin(), valid.begin() + size), "truncated to " + std::to_string(size));
    }
    // A screen description and the trailer, but no image.
    const Bytes noFrames = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0, ';'};
    const GifDecoder::Result empty = GifDecoder::Decode(noFrames);
    EXPECT_FALSE(empty.Ok());

    // The fixed seed repeats the same bytes on each run, so the round number in a failure message
    // is enough to reproduce it.
    std::mt19937 random(1234);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int round = 0; round < 200; ++round) {
        // Lengths grow from 16 to 16 + 199 · 7 = 1409 bytes.
        Bytes noise(static_cast<std::size_t>(16 + round * 7));
        for (auto& b : noise) {
            b = static_cast<std::uint8_t>(byte(random));
        }
        ExpectFailure(noise, "random bytes, round " + std::to_string(round));
    }
}

TEST(GifDecoderTest, CorruptedBytesNeverGiveInconsistentFrames) {
    const Bytes valid = EncodeGif(5, 3, {Fill(0, 0, 5, 3, 1), Fill(1, 1, 3, 2, 2)}, 2);
    std::mt19937 random(99);
    for (std::size_t at = 0; at < valid.size(); ++at) {
        Bytes damaged = valid;
        // Keeps the low eight bits of the draw. They may equal the old byte, in which case the
        // file is still valid and must pass the checks for a successful decode.
        damaged[at] = static_cast<std::uint8_t>(random());
        const GifDecoder::Result result = GifDecoder::Decode(damaged);
        if (!result.Ok()) {
            EXPECT_TRUE(result.animation.frames.empty());
            continue;
        }
        // A byte that changes a colour or a size may still leave a sound GIF; it must decode consistently.
        ASSERT_FALSE(result.animation.frames.empty()) << "byte " << at;
        for (const auto& frame : result.animation.frames) {
            // Measured against the size the result itself reports, not 5x3, because the damaged
            // byte may be part of the screen size.
            EXPECT_EQ(frame.rgba.size(),
                      static_cast<std::size_t>(result.animation.width * result.animation.height * 4))
                << "byte " << at;
        }
    }
}

} // namespace
} // namespace engine
