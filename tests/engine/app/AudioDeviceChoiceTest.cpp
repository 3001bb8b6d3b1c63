/*
 * Checks that the null audio device is picked on request, by setting or environment variable, and
 * as the fallback when the named device cannot be opened.
 */
#include "engine/app/AudioDeviceChoice.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/LogCapture.h"

namespace engine {
namespace {

TEST(AudioDeviceChoice, NullWhenAskedBySettingOrEnvironment) {
    LogCapture log;
    EXPECT_EQ(OpenAudioDevice({.nullDevice = true, .deviceName = {}})->BackendName(), "Null");
    ::setenv(NULL_AUDIO_ENV, "1", 1);
    // Called without settings, so the variable alone asks for the null device here.
    EXPECT_EQ(OpenAudioDevice()->BackendName(), "Null");
    ::unsetenv(NULL_AUDIO_ENV);
}

TEST(AudioDeviceChoice, FallsBackToNullWhenNoOutputDeviceOpens) {
    LogCapture log;
    const auto device = OpenAudioDevice({.deviceName = "no such device"});
    EXPECT_EQ(device->BackendName(), "Null");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "could not open device no such device"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "null audio device"));
}

} // namespace
} // namespace engine
