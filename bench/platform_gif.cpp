// Cost of decoding a cross-promotion sized animation (256x256, 40 frames) into RGBA frames.
#include <benchmark/benchmark.h>
#include <gif_lib.h>
#include <vector>

#include "engine/platform/GifDecoder.h"

namespace {

// giflib hands over encoded bytes through this callback, and UserData is the vector given to
// EGifOpen. The return value is the number of bytes accepted; anything less than size counts as a
// write error.
int Append(GifFileType* gif, const GifByteType* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
    out->insert(out->end(), data, data + size);
    return size;
}

// Frames of moving stripes over the whole screen, a 256-colour palette, a transparent index.
std::vector<std::uint8_t> MakeAnimation(int size, int frames) {
    std::vector<std::uint8_t> out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, &Append, &error);
    // Graphics control extensions belong to GIF89a. The version goes out with the screen
    // descriptor, so it must be chosen first.
    EGifSetGifVersion(gif, true);
    std::vector<GifColorType> colours(256);
    for (int i = 0; i < 256; ++i) {
        colours[i] = {static_cast<GifByteType>(i), static_cast<GifByteType>(255 - i),
                      static_cast<GifByteType>(i * 3)};
    }
    ColorMapObject* palette = GifMakeMapObject(256, colours.data());
    EGifPutScreenDesc(gif, size, size, 8, 0, palette);
    // The encoder keeps its own copy of the colour map, so this one can be freed here.
    GifFreeMapObject(palette);
    std::vector<GifPixelType> line(static_cast<std::size_t>(size));
    for (int f = 0; f < frames; ++f) {
        // A delay of 5 hundredths of a second is 50 ms a frame, and palette index 0 is the
        // transparent one.
        GraphicsControlBlock control{DISPOSE_DO_NOT, false, 5, 0};
        GifByteType extension[4];
        EGifGCBToExtension(&control, extension);
        // The extension applies to the image that follows it, so it is written before each image
        // descriptor.
        EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension);
        EGifPutImageDesc(gif, 0, 0, size, size, false, nullptr);
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                // Pixels with equal x + y share a colour, which gives diagonal stripes that move 4
                // pixels a frame: x 10, y 20 in frame 3 is index 42.
                line[static_cast<std::size_t>(x)] = static_cast<GifPixelType>((x + y + f * 4) % 256);
            }
            EGifPutLine(gif, line.data(), size);
        }
    }
    // Closing writes the trailer and frees gif, so out is a complete file only after this call.
    EGifCloseFile(gif, &error);
    return out;
}

void BM_GifDecode(benchmark::State& state) {
    const std::vector<std::uint8_t> bytes = MakeAnimation(256, 40);
    for (auto _ : state) {
        engine::GifDecoder::Result result = engine::GifDecoder::Decode(bytes);
        if (!result.Ok()) {
            state.SkipWithError(result.error.c_str());
            break;
        }
        benchmark::DoNotOptimize(result.animation.frames.data());
    }
    // The throughput is in compressed input bytes, not in decoded RGBA.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_GifDecode)->Unit(benchmark::kMillisecond);

} // namespace
