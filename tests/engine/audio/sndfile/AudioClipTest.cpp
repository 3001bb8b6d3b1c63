/*
 * Round-trips short tones through libsndfile and AudioClip: samples are encoded into a temporary
 * file, the bytes are read back, and AudioClip::FromBytes decodes them for comparison. Unusable
 * inputs must instead give a null clip and a logged error. The last test takes the route the asset
 * system uses, through the loader entry that AudioClip::RegisterLoader adds to the registry.
 */
#include <gtest/gtest.h>
#include <sndfile.h>

#include <fstream>
#include <iterator>

#include "engine/assets/AssetLoaderRegistry.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/LogCapture.h"
#include "tests/engine/audio/ToneClip.h"
#include "tests/support/TestSupport.h"

namespace engine {
namespace {

// Writes a file with libsndfile and returns its bytes.
std::vector<unsigned char> Encode(const std::filesystem::path& file, int format, int channels, int rate,
                                  const std::vector<std::int16_t>& samples) {
    SF_INFO info{};
    info.channels = channels;
    info.samplerate = rate;
    info.format = format;
    SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
    EXPECT_NE(out, nullptr) << sf_strerror(nullptr);
    // EXPECT_NE records the failure but does not stop, so this return keeps the null handle away
    // from the calls below.
    if (out == nullptr) {
        return {};
    }
    // The count is in frames, one sample for each channel: 400 samples in 4 channels are 100
    // frames.
    sf_writef_short(out, samples.data(), static_cast<sf_count_t>(samples.size()) / channels);
    // Closing completes the file on disk, so it has to come before the bytes are read back.
    sf_close(out);
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct ClipCase {
    const char* file;
    int format;
    int channels;
    int rate;
};

class AudioClipDecoding : public ::testing::TestWithParam<ClipCase> {};

TEST_P(AudioClipDecoding, KeepsChannelsRateAndLength) {
    const ClipCase c = GetParam();
    test::TempDir dir;
    // Half a second at a peak of 0.5, which the length and loudness checks below rely on.
    const auto samples = test::ToneSamples(0.5, 0.5, c.rate, c.channels);
    const auto bytes = Encode(dir.Path() / c.file, c.format, c.channels, c.rate, samples);

    LogCapture log;
    const auto clip = AudioClip::FromBytes(bytes, "tone");
    ASSERT_NE(clip, nullptr) << ::testing::PrintToString(log.Errors());
    EXPECT_EQ(clip->Name(), "tone");
    EXPECT_EQ(clip->Channels(), c.channels);
    EXPECT_EQ(clip->SampleRate(), c.rate);
    // The 10 ms of slack are about 220 frames at 22050 Hz.
    EXPECT_NEAR(clip->Length(), 0.5, 0.01);
    // The decoded tone keeps its loudness (Vorbis is lossy, so only roughly).
    double sum = 0;
    for (std::int16_t s : clip->Samples()) {
        sum += (s / 32768.0) * (s / 32768.0);
    }
    // A sine's root mean square is its peak divided by the square root of 2, so about 0.354 is
    // expected and 0.324 to 0.384 passes.
    EXPECT_NEAR(std::sqrt(sum / static_cast<double>(clip->Samples().size())), 0.5 / std::sqrt(2.0), 0.03);
}

INSTANTIATE_TEST_SUITE_P(Formats, AudioClipDecoding,
                         ::testing::Values(ClipCase{"mono.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 22050},
                                           ClipCase{"stereo.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 44100},
                                           ClipCase{"mono.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 1, 22050},
                                           ClipCase{"stereo.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 2,
                                                    22050}));

TEST(AudioClip, RejectsBadBytesAndMoreThanTwoChannelsWithAClearError) {
    test::TempDir dir;
    // A well-formed file of 100 frames, so its four channels are the reason for its rejection.
    const auto quad = Encode(dir.Path() / "quad.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 4, 22050,
                             std::vector<std::int16_t>(4 * 100, 1000));
    std::vector<unsigned char> truncated =
        Encode(dir.Path() / "cut.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 22050, test::ToneSamples(0.1));
    // Keeps the 12-byte RIFF header and the 8-byte header of the next chunk, but no sample data.
    truncated.resize(20);

    // A 42-byte FLAC whose stream header claims 2^36 - 1 frames and holds none: the buffer must not be
    // sized from the claim.
    std::vector<unsigned char> hugeClaim = {'f',  'L',  'a',  'C',  0x80, 0,    0,    34,  0x10,
                                            0,    0x10, 0,    0,    0,    0,    0,    0,   0,
                                            0x01, 0xf4, 0x00, 0xff, 0xff, 0xff, 0xff, 0xff};
    // Zeros extend the 26 listed bytes to 42.
    hugeClaim.resize(42, 0);

    const std::vector<std::pair<std::string, std::vector<unsigned char>>> cases = {
        {"empty", {}},      {"huge", hugeClaim}, {"text", {'n', 'o', 't', ' ', 'a', 'u', 'd', 'i', 'o'}},
        {"cut", truncated}, {"quad", quad},
    };
    for (const auto& [name, bytes] : cases) {
        // A fresh capture for each case, so an earlier case's error cannot satisfy this check.
        LogCapture log;
        EXPECT_EQ(AudioClip::FromBytes(bytes, name), nullptr) << name;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "AudioClip " + name)) << name;
    }
    LogCapture log;
    EXPECT_EQ(AudioClip::FromFile(dir.Path() / "missing.wav"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "missing.wav"));
}

TEST(AudioClip, RegistersLoadersForWavAndOggThatNameTheClipAfterItsPath) {
    AudioClip::RegisterLoader();
    const auto entries = AssetLoaderRegistry::ForType(typeid(AudioClip));
    // One entry serves both extensions; the assertion also guards the entries[0] accesses below.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].extensions, (std::vector<std::string>{"wav", "ogg"}));

    test::TempDir dir;
    const auto bytes =
        Encode(dir.Path() / "a.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 22050, test::ToneSamples(0.1));
    const auto asset = entries[0].load(bytes, "Audio/SoundEffect/Click");
    // The cast gives null both for a failed load and for an asset of another type, so one
    // assertion covers both.
    const auto clip = std::dynamic_pointer_cast<AudioClip>(asset);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Name(), "Click");
    EXPECT_EQ(clip->Path(), "Audio/SoundEffect/Click");
}

} // namespace
} // namespace engine
