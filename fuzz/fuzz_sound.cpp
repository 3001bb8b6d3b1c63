// Packaged sound bytes (WAV, OGG) through the clip decoder.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "fuzz/FuzzSupport.h"

UPRIGHT_FUZZ_TARGET(input) {
    // The clip is built from its own copy of the input, so the same bytes can be replayed
    // unchanged.
    const std::vector<unsigned char> bytes(input.bytes.begin(), input.bytes.end());
    const auto clip = engine::AudioClip::FromBytes(bytes, "Fuzz");
    if (clip) {
        // This comes before the sample count is divided by the channel count below.
        upright::fuzz::Expect(clip->Channels() == 1 || clip->Channels() == 2, "a clip is mono or stereo");
        upright::fuzz::Expect(clip->SampleRate() > 0, "a clip has a sample rate");
        // Seven samples in a stereo clip would fail, since 7 % 2 leaves one over.
        upright::fuzz::Expect(clip->Samples().size() % static_cast<std::size_t>(clip->Channels()) == 0,
                              "a clip holds whole frames");
        (void)clip->Length();
    }
}
