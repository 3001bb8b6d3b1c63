// Pictures decode only as the formats we ship, and their declared size is checked before decoding.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <fstream>
#include <iterator>

#include "engine/core/LogCapture.h"
#include "engine/platform/PictureDecoder.h"
#include "engine/render/Texture.h"
#include "tests/support/TestSupport.h"

namespace engine {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Red on the left half, blue on the right: blocks big enough to survive JPEG's colour smearing.
Bitmap Halves(int width, int height) {
    Bitmap image;
    image.width = width;
    image.height = height;
    image.channels = 4;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint8_t v = x < width / 2 ? 255 : 0;
            image.pixels.insert(image.pixels.end(), {v, 0, static_cast<std::uint8_t>(255 - v), 255});
        }
    }
    return image;
}

Bytes ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A file SDL2_image writes from the bitmap: "jpg" or "bmp".
Bytes SavedAs(const Bitmap& image, const char* format, const test::TempDir& dir) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.pixels.data()), image.width,
                                           image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    const auto path = dir.Path() / (std::string("picture.") + format);
    const int written = std::string(format) == "jpg" ? IMG_SaveJPG(surface, path.c_str(), 95)
                                                     : SDL_SaveBMP(surface, path.c_str());
    SDL_FreeSurface(surface);
    EXPECT_EQ(written, 0) << SDL_GetError();
    return ReadBytes(path);
}

// A PNG whose header claims another size; the checksum no longer matches, which must not matter since the
// size is refused before the decoder sees it.
Bytes PngClaiming(std::uint32_t width, std::uint32_t height) {
    Bytes png = EncodePng(Halves(2, 2));
    for (int i = 0; i < 4; ++i) {
        png[16 + i] = static_cast<std::uint8_t>(width >> (24 - 8 * i));
        png[20 + i] = static_cast<std::uint8_t>(height >> (24 - 8 * i));
    }
    return png;
}

TEST(PictureDecoderTest, PngAndJpegDecodeWithTheSizeTheirHeaderDeclares) {
    test::TempDir dir;
    const Bitmap image = Halves(16, 8);
    const struct {
        const char* what;
        Bytes bytes;
        PictureDecoder::Format format;
    } cases[] = {{"png", EncodePng(image), PictureDecoder::Format::Png},
                 {"jpeg", SavedAs(image, "jpg", dir), PictureDecoder::Format::Jpeg}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto header = PictureDecoder::ReadHeader(c.bytes);
        ASSERT_TRUE(header.has_value());
        EXPECT_EQ(header->format, c.format);
        EXPECT_EQ(header->width, 16);
        EXPECT_EQ(header->height, 8);
        LogCapture log;
        const Bitmap decoded = PictureDecoder::Decode(c.bytes, c.what);
        EXPECT_TRUE(log.Errors().empty()) << ::testing::PrintToString(log.Errors());
        ASSERT_EQ(decoded.width, 16);
        ASSERT_EQ(decoded.height, 8);
        ASSERT_EQ(decoded.pixels.size(), 16u * 8u * 4u);
        // JPEG is lossy, so only roughly: red on the left, blue on the right.
        EXPECT_NEAR(decoded.GetPixel(2, 1).r, 1.0f, 0.1f);
        EXPECT_NEAR(decoded.GetPixel(2, 1).b, 0.0f, 0.1f);
        EXPECT_NEAR(decoded.GetPixel(13, 6).r, 0.0f, 0.1f);
        EXPECT_NEAR(decoded.GetPixel(13, 6).b, 1.0f, 0.1f);
    }
}

TEST(PictureDecoderTest, OtherFormatsEmptyAndOversizedPicturesAreRefusedWithAReason) {
    test::TempDir dir;
    Bytes jpegTooTall = SavedAs(Halves(4, 4), "jpg", dir);
    // Find the start of frame and make it declare 60000 rows.
    for (std::size_t i = 2; i + 8 < jpegTooTall.size(); ++i) {
        if (jpegTooTall[i] == 0xff && jpegTooTall[i + 1] == 0xc0) {
            jpegTooTall[i + 5] = 0xea;
            jpegTooTall[i + 6] = 0x60;
            break;
        }
    }
    Bytes pngHeaderOnly = PngClaiming(65535, 65535);
    pngHeaderOnly.resize(25);
    Bytes pngCut = EncodePng(Halves(2, 2));
    pngCut.resize(20);
    const struct {
        const char* what;
        Bytes bytes;
        const char* reason;
    } cases[] = {
        {"nothing", {}, "not a PNG or JPEG"},
        {"a bitmap", SavedAs(Halves(2, 2), "bmp", dir), "not a PNG or JPEG"},
        {"a GIF", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0, ';'}, "not a PNG or JPEG"},
        {"a PNG cut inside its header", pngCut, "not a PNG or JPEG"},
        {"a PNG 0 pixels wide", PngClaiming(0, 7), "no pixels (0 x 7)"},
        {"a PNG header asking for 16 GB", pngHeaderOnly, "too large (65535 x 65535"},
        {"a PNG wider than a side may be", PngClaiming(PictureDecoder::MAX_SIDE + 1, 1), "too large"},
        {"a PNG of too many pixels", PngClaiming(4097, 4097), "too large"},
        {"a JPEG 60000 rows tall", jpegTooTall, "too large (4 x 60000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        EXPECT_TRUE(PictureDecoder::Decode(c.bytes, "Textures/Bad").Empty());
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Picture Textures/Bad"))
            << ::testing::PrintToString(log.Errors());
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.reason)) << ::testing::PrintToString(log.Errors());
        EXPECT_EQ(Texture::FromEncoded(std::vector<unsigned char>(c.bytes.begin(), c.bytes.end()), "x"),
                  nullptr);
    }
}

// The decoder library does not check its reads: without the check these pictures never finish decoding.
TEST(PictureDecoderTest, PngWhoseChunksRunPastTheEndIsRefusedAsCutShort) {
    const Bytes whole = EncodePng(Halves(2, 2));
    ASSERT_FALSE(PictureDecoder::Decode(whole, "Textures/Whole").Empty());
    // A transparency chunk that claims 503 bytes where the file ends after 8 of them.
    Bytes longChunk(whole.begin(), whole.begin() + 33); // signature and IHDR
    const Bytes tail = {0, 0, 1, 0xf7, 't', 'R', 'N', 'S', 1, 2, 3, 4, 5, 6, 7, 8};
    longChunk.insert(longChunk.end(), tail.begin(), tail.end());
    const Bytes noEnd(whole.begin(), whole.end() - 12); // IEND dropped
    const struct {
        const char* what;
        Bytes bytes;
    } cases[] = {{"a chunk longer than the file", longChunk}, {"no IEND chunk", noEnd}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        EXPECT_TRUE(PictureDecoder::Decode(c.bytes, "Textures/Cut").Empty());
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Picture Textures/Cut: cut short"))
            << ::testing::PrintToString(log.Errors());
    }
}

} // namespace
} // namespace engine
