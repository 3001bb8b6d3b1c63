#pragma once
// GIF89a files made with giflib's own encoder, so the tests need no binary fixtures.
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace engine::test {

using Bytes = std::vector<std::uint8_t>;

// Palette of the test GIFs: index 0 black, 1 red, 2 green, 3 blue.
inline const std::vector<GifColorType> PALETTE = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};

struct TestFrame {
    int left = 0, top = 0, width = 0, height = 0;
    std::vector<std::uint8_t> indices; // width * height, top row first
    int delayCentiseconds = 0;
    int transparent = NO_TRANSPARENT_COLOR;
    int disposal = DISPOSAL_UNSPECIFIED;
    std::vector<GifColorType> localPalette;
    bool interlace = false;
};

inline int WriteToVector(GifFileType* gif, const GifByteType* data, int size) {
    auto* out = static_cast<Bytes*>(gif->UserData);
    out->insert(out->end(), data, data + size);
    return size;
}

inline ColorMapObject* MakePalette(const std::vector<GifColorType>& colours) {
    std::vector<GifColorType> padded = colours;
    padded.resize(4, GifColorType{0, 0, 0}); // a power of two
    return GifMakeMapObject(static_cast<int>(padded.size()), padded.data());
}

// Encodes a GIF89a of the frames, over PALETTE.
inline Bytes EncodeGif(int width, int height, const std::vector<TestFrame>& frames,
                       std::optional<int> loopCount) {
    Bytes out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, &WriteToVector, &error);
    EXPECT_NE(gif, nullptr);
    EGifSetGifVersion(gif, true);
    ColorMapObject* global = MakePalette(PALETTE);
    EXPECT_EQ(EGifPutScreenDesc(gif, width, height, 8, 0, global), GIF_OK);
    GifFreeMapObject(global);
    if (loopCount) {
        const GifByteType loop[3] = {1, static_cast<GifByteType>(*loopCount & 0xff),
                                     static_cast<GifByteType>(*loopCount >> 8)};
        EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE);
        EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0");
        EGifPutExtensionBlock(gif, 3, loop);
        EGifPutExtensionTrailer(gif);
    }
    for (const TestFrame& frame : frames) {
        GraphicsControlBlock control{frame.disposal, false, frame.delayCentiseconds, frame.transparent};
        GifByteType extension[4];
        EGifGCBToExtension(&control, extension);
        EXPECT_EQ(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension), GIF_OK);
        ColorMapObject* local = frame.localPalette.empty() ? nullptr : MakePalette(frame.localPalette);
        if (local == nullptr && gif->Image.ColorMap != nullptr) {
            // giflib's encoder forgets the previous image's local palette without freeing it.
            GifFreeMapObject(gif->Image.ColorMap);
            gif->Image.ColorMap = nullptr;
        }
        EXPECT_EQ(
            EGifPutImageDesc(gif, frame.left, frame.top, frame.width, frame.height, frame.interlace, local),
            GIF_OK);
        GifFreeMapObject(local);
        // An interlaced image is written in its four passes; the decoder has to put the rows back.
        std::vector<int> rows;
        if (frame.interlace) {
            for (const auto& [start, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}}) {
                for (int y = start; y < frame.height; y += step) {
                    rows.push_back(y);
                }
            }
        } else {
            for (int y = 0; y < frame.height; ++y) {
                rows.push_back(y);
            }
        }
        for (int y : rows) {
            std::vector<GifPixelType> line(frame.indices.begin() + y * frame.width,
                                           frame.indices.begin() + (y + 1) * frame.width);
            EXPECT_EQ(EGifPutLine(gif, line.data(), frame.width), GIF_OK);
        }
    }
    EXPECT_EQ(EGifCloseFile(gif, &error), GIF_OK);
    return out;
}

} // namespace engine::test
