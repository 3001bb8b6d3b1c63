// GIF bytes through the decoder; a decoded animation must be whole frames of its own size.
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/platform/GifDecoder.h"
#include "fuzz/FuzzSupport.h"

using engine::GifDecoder;

UPRIGHT_FUZZ_TARGET(input) {
    const GifDecoder::Result result = GifDecoder::Decode(input.bytes);
    // A refusal is a normal outcome, but it must not leave partly decoded frames behind.
    // Everything below holds for accepted input only.
    if (!result.Ok()) {
        upright::fuzz::Expect(result.animation.frames.empty(), "a refused GIF gives no frames");
        return;
    }
    const auto& animation = result.animation;
    upright::fuzz::Expect(animation.width > 0 && animation.height > 0, "a decoded GIF has a size");
    upright::fuzz::Expect(!animation.frames.empty(), "a decoded GIF has a frame");
    upright::fuzz::Expect(animation.loopCount >= 0, "a loop count is never negative");
    std::size_t total = 0;
    for (const auto& frame : animation.frames) {
        // The cast comes first so that the whole product is computed in std::size_t rather than
        // int. A 3 x 2 frame must hold 24 bytes.
        upright::fuzz::Expect(frame.rgba.size() ==
                                  static_cast<std::size_t>(animation.width) * animation.height * 4,
                              "a frame is width x height RGBA pixels");
        upright::fuzz::Expect(frame.delaySeconds >= 0, "a delay is never negative");
        total += frame.rgba.size();
    }
    // The cap is held against the sum over all frames, not against each one: ten frames of 100 x
    // 100 count as 400000 bytes.
    upright::fuzz::Expect(total <= GifDecoder::MAX_DECODED_BYTES, "decoded output stays under the cap");
}
