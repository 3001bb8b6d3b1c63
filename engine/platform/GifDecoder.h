#pragma once
#include <cstdint>
#include <future>
#include <span>
#include <string>
#include <vector>

namespace engine {

// Decodes a GIF (87a or 89a) held in memory into fully composited RGBA frames, the way a browser shows
// it: each frame is drawn over what the previous frame's disposal left, with its transparent colour
// showing through. Bytes that are not a whole, sound GIF give an error text and no frames.
class GifDecoder {
public:
    // One composited picture of the animation: Width() * Height() RGBA pixels, top row first.
    struct Frame {
        std::vector<std::uint8_t> rgba;
        // How long the frame stays up, in seconds, as the file says (0 when it gives none).
        float delaySeconds = 0.0f;
    };

    struct Animation {
        int width = 0;
        int height = 0;
        // Times to play the animation: the NETSCAPE2.0 loop count, 0 for endless; 1 when the file has
        // no loop extension, since such a GIF is meant to play once.
        int loopCount = 1;
        std::vector<Frame> frames;
    };

    struct Result {
        Animation animation;
        // Empty on success; otherwise what is wrong with the bytes.
        std::string error;
        bool Ok() const { return error.empty(); }
    };

    // Decoded output larger than this is refused rather than risking the memory of a small device.
    static constexpr std::size_t MAX_DECODED_BYTES = 256u << 20;

    // Decodes the bytes of a GIF file.
    static Result Decode(std::span<const std::uint8_t> bytes);
    // Decodes on a thread of its own, so a large animation never stalls a frame; the caller polls the
    // future (wait_for(0)) from its routine.
    static std::future<Result> DecodeAsync(std::vector<std::uint8_t> bytes);
};

} // namespace engine
