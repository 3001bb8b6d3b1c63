/*
 * Reads a GIF from memory with giflib and paints its frames one after another onto a single RGBA
 * canvas, copying the canvas out after each. Decode pulls the whole file in through MemoryReader,
 * then checks the screen size, frame count and total output size before it allocates the canvas.
 * Within a frame the order matters: save the canvas if it must come back, draw, store the copy,
 * then apply the disposal that the next frame builds on. DecodeAsync runs the same Decode on
 * another thread.
 */
#include "engine/platform/GifDecoder.h"

#include <algorithm>
#include <cstring>
#include <gif_lib.h>
#include <memory>

namespace engine {
namespace {

struct MemoryReader {
    std::span<const std::uint8_t> bytes;
    std::size_t offset = 0;
};

// giflib's read callback, which finds its MemoryReader through UserData. It returns fewer bytes
// than asked once the data runs out, which giflib takes as a read error. The offset never passes
// the end, so the subtraction cannot wrap, and a negative size is raised to 0 before it becomes
// unsigned.
int ReadFromMemory(GifFileType* gif, GifByteType* out, int size) {
    auto* reader = static_cast<MemoryReader*>(gif->UserData);
    const std::size_t count =
        std::min(static_cast<std::size_t>(std::max(size, 0)), reader->bytes.size() - reader->offset);
    if (count == 0) {
        return 0; // an empty span may have no storage at all, and memcpy takes no null pointer
    }
    std::memcpy(out, reader->bytes.data() + reader->offset, count);
    reader->offset += count;
    return static_cast<int>(count);
}

// Lets unique_ptr close the file on every return from Decode, which also frees the images giflib
// saved. The close error is dropped, as the frames are copies by then.
struct GifCloser {
    void operator()(GifFileType* gif) const {
        int ignored = 0;
        DGifCloseFile(gif, &ignored);
    }
};

std::string GifError(const char* what, int code) {
    const char* text = GifErrorString(code);
    return std::string("GIF: ") + what + ": " + (text != nullptr ? text : "unknown error");
}

// The NETSCAPE2.0 application extension is "NETSCAPE2.0" followed by a sub-block 1, count low, count high.
bool FindLoopCount(const ExtensionBlock* blocks, int count, int* loopCount) {
    // Looks at neighbouring pairs, so the last block is never taken as a name without data after
    // it. ANIMEXTS1.0 is accepted as another name for the same extension. The count is
    // little-endian: data bytes 1, 44, 1 give 44 + 256 = 300. Without a match loopCount is left
    // alone.
    for (int i = 0; i + 1 < count; ++i) {
        const ExtensionBlock& app = blocks[i];
        const ExtensionBlock& data = blocks[i + 1];
        if (app.Function == APPLICATION_EXT_FUNC_CODE && app.ByteCount == 11 &&
            (std::memcmp(app.Bytes, "NETSCAPE2.0", 11) == 0 ||
             std::memcmp(app.Bytes, "ANIMEXTS1.0", 11) == 0) &&
            data.Function == CONTINUE_EXT_FUNC_CODE && data.ByteCount >= 3 && data.Bytes[0] == 1) {
            *loopCount = data.Bytes[1] | (data.Bytes[2] << 8);
            return true;
        }
    }
    return false;
}

// giflib keeps extensions with the image they precede, and those after the last image with the
// file itself, so both places are searched. The starting value 1 stands when neither has a loop
// count.
int LoopCount(const GifFileType& gif) {
    int loopCount = 1;
    if (FindLoopCount(gif.ExtensionBlocks, gif.ExtensionBlockCount, &loopCount)) {
        return loopCount;
    }
    for (int i = 0; i < gif.ImageCount; ++i) {
        const SavedImage& image = gif.SavedImages[i];
        if (FindLoopCount(image.ExtensionBlocks, image.ExtensionBlockCount, &loopCount)) {
            return loopCount;
        }
    }
    return loopCount;
}

// Draws one frame's pixels onto the canvas, clipped to it; the transparent index and indices outside the
// palette leave the canvas as it was.
void DrawImage(const SavedImage& image, const ColorMapObject& palette, int transparent, int canvasWidth,
               int canvasHeight, std::vector<std::uint8_t>& canvas) {
    const GifImageDesc& desc = image.ImageDesc;
    for (int y = 0; y < desc.Height; ++y) {
        const int canvasY = desc.Top + y;
        if (canvasY < 0 || canvasY >= canvasHeight) {
            continue;
        }
        for (int x = 0; x < desc.Width; ++x) {
            const int canvasX = desc.Left + x;
            if (canvasX < 0 || canvasX >= canvasWidth) {
                continue;
            }
            // The raster is indexed by the frame's own width, not the canvas's, so clipped columns
            // still count: a 4-wide frame at Left 8 on a 10-wide canvas draws its columns 0 and 1
            // and skips 2 and 3.
            const int index = image.RasterBits[static_cast<std::size_t>(y) * desc.Width + x];
            if (index == transparent || index >= palette.ColorCount) {
                continue;
            }
            const GifColorType& colour = palette.Colors[index];
            std::uint8_t* pixel = &canvas[(static_cast<std::size_t>(canvasY) * canvasWidth + canvasX) * 4];
            pixel[0] = colour.Red;
            pixel[1] = colour.Green;
            pixel[2] = colour.Blue;
            pixel[3] = 255;
        }
    }
}

// Disposal to the background: browsers clear to transparent rather than paint the background colour.
void ClearRect(const GifImageDesc& desc, int canvasWidth, int canvasHeight,
               std::vector<std::uint8_t>& canvas) {
    // Clips the rectangle before looping: Left 8 and Width 4 on a 10-wide canvas clear columns 8
    // and 9. A frame wholly outside gives an empty range and clears nothing.
    const int left = std::max(desc.Left, 0);
    const int right = std::min(desc.Left + desc.Width, canvasWidth);
    const int top = std::max(desc.Top, 0);
    const int bottom = std::min(desc.Top + desc.Height, canvasHeight);
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            std::memset(&canvas[(static_cast<std::size_t>(y) * canvasWidth + x) * 4], 0, 4);
        }
    }
}

} // namespace

GifDecoder::Result GifDecoder::Decode(std::span<const std::uint8_t> bytes) {
    Result result;
    // Declared before gif, so it is still there whenever giflib reads through it.
    MemoryReader reader{bytes};
    int code = D_GIF_SUCCEEDED;
    std::unique_ptr<GifFileType, GifCloser> gif(DGifOpen(&reader, &ReadFromMemory, &code));
    if (!gif) {
        result.error = GifError("unreadable header", code);
        return result;
    }
    // DGifSlurp reads every image, de-interlaced, with the extensions that precede it.
    if (DGifSlurp(gif.get()) != GIF_OK) {
        result.error = GifError("damaged or truncated", gif->Error);
        return result;
    }
    const int width = gif->SWidth;
    const int height = gif->SHeight;
    if (width <= 0 || height <= 0) {
        result.error = "GIF: logical screen of " + std::to_string(width) + "x" + std::to_string(height);
        return result;
    }
    if (gif->ImageCount <= 0) {
        result.error = "GIF: no frames";
        return result;
    }
    const std::size_t frameBytes = static_cast<std::size_t>(width) * height * 4;
    // The canvas is stored whole for every frame, however small the frame's own rectangle. At
    // 1000x1000 a frame takes 4,000,000 bytes, so 67 frames fit in the limit of 268,435,456 and 68
    // do not.
    if (frameBytes * static_cast<std::size_t>(gif->ImageCount) > MAX_DECODED_BYTES) {
        result.error = "GIF: " + std::to_string(gif->ImageCount) + " frames of " + std::to_string(width) +
                       "x" + std::to_string(height) + " are too large to decode";
        return result;
    }

    Animation& animation = result.animation;
    animation.width = width;
    animation.height = height;
    animation.loopCount = LoopCount(*gif);
    std::vector<std::uint8_t> canvas(frameBytes, 0);
    std::vector<std::uint8_t> beforeFrame;
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        // A frame's own colour table wins over the file's shared one.
        const ColorMapObject* palette =
            image.ImageDesc.ColorMap != nullptr ? image.ImageDesc.ColorMap : gif->SColorMap;
        if (palette == nullptr || image.RasterBits == nullptr) {
            // Drops the frames already composited, so a result with an error never carries part of
            // an animation.
            result = Result{};
            result.error = "GIF: frame " + std::to_string(i) + " has no colour table";
            return result;
        }
        GraphicsControlBlock control{DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
        DGifSavedExtensionToGCB(gif.get(), i, &control); // a frame without one keeps the defaults

        // The copy has to be taken before drawing, as this frame is to vanish again afterwards.
        if (control.DisposalMode == DISPOSE_PREVIOUS) {
            beforeFrame = canvas;
        }
        DrawImage(image, *palette, control.TransparentColor, width, height, canvas);
        // Stored before disposal, because disposal changes only what the next frame starts from.
        // Delays come in hundredths of a second, so 10 becomes 0.1.
        animation.frames.push_back(Frame{canvas, static_cast<float>(control.DelayTime) / 100.0f});

        if (control.DisposalMode == DISPOSE_BACKGROUND) {
            ClearRect(image.ImageDesc, width, height, canvas);
        } else if (control.DisposalMode == DISPOSE_PREVIOUS) {
            // A swap is enough: what lands in beforeFrame is overwritten before its next use.
            canvas.swap(beforeFrame);
        }
    }
    return result;
}

std::future<GifDecoder::Result> GifDecoder::DecodeAsync(std::vector<std::uint8_t> bytes) {
    // The task owns the bytes, so the span Decode reads stays valid after the caller returns. A
    // future from std::async waits in its destructor, so dropping it early blocks until decoding
    // ends.
    return std::async(std::launch::async, [owned = std::move(bytes)] { return Decode(owned); });
}

} // namespace engine
