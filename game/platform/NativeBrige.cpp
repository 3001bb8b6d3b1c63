/*
 * Routes device and ad requests to the manager chosen by g_Kind and holds the screenshot steps the
 * managers share. A capture runs as a routine on SceneUtils: it waits for the end of the frame,
 * gets the PNG from the installed g_Capture, names it by local time and passes it to the selected
 * manager. The Android and iOS managers come back to WriteScreenshot here with their own folder.
 * The kind and the capture function are process-wide state, so both should be set before the first
 * request that depends on them.
 */
#include "game/platform/NativeBrige.h"

#include <fmt/format.h>

#include <exception>
#include <fstream>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/host/HostError.h"
#include "game/core/SceneUtils.h"
#include "game/platform/AndroidManager.h"
#include "game/platform/DebugNativeManager.h"
#include "game/platform/iOSManager.h"

namespace upright {
namespace {

// Read at each request, so a new selection applies from the next one on, including a capture still
// waiting for its frame to end.
NativeManagerKind g_Kind = NativeManagerKind::Android;
NativeBrige::ScreenCapture g_Capture;

std::tm LocalTimeNow() {
    const std::time_t seconds = static_cast<std::time_t>(engine::Time::UnixMilliseconds() / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    return local;
}

// Takes done by value because the routine outlives the call that started it; a reference could
// dangle after the first wait.
engine::Routine CaptureRoutine(NativeBrige::CaptureDone done) {
    co_await engine::WaitEndOfFrame{};
    std::vector<std::uint8_t> png;
    if (g_Capture) {
        png = g_Capture();
    }
    // Covers both cases: no capture function installed, and one that returned no bytes.
    if (png.empty()) {
        engine::Log::Warning(
            "NativeBrige.CaptureScreenShot: screen capture is not available, nothing was stored");
        if (done) {
            done(false, {});
        }
        co_return;
    }
    const std::string fileName = NativeBrige::ScreenshotFileName(LocalTimeNow());
    std::filesystem::path file;
    try {
        // The manager is looked up only now, after the wait. Its exceptions are caught here
        // because the caller has long returned and can learn of a failure only through done.
        file = NativeBrige::NativeInterface().CaptureScreenShot(fileName, png);
    } catch (const std::exception& error) {
        engine::Log::Error(
            fmt::format("NativeBrige.CaptureScreenShot: {} was not stored: {}", fileName, error.what()));
        if (done) {
            done(false, {});
        }
        co_return;
    }
    // An empty path is still a success: the manager just did not say where the file went, so there
    // is nothing to log.
    if (!file.empty()) {
        engine::Log::Info("NativeBrige.CaptureScreenShot: saved " + file.string());
    }
    if (done) {
        done(true, file);
    }
}

} // namespace

// The selected manager, seen through one of the interfaces every manager implements.
template <typename Interface> Interface& SelectedManager() {
    switch (g_Kind) {
    case NativeManagerKind::iOS:
        return *iOSManager::Instance();
    case NativeManagerKind::Debug:
        return *DebugNativeManager::Instance();
    case NativeManagerKind::Android:
        break;
    }
    // Android leaves the switch by its break, so this return also serves a value outside the
    // enumerators.
    return *AndroidManager::Instance();
}

INativeInterface& NativeBrige::NativeInterface() {
    return SelectedManager<INativeInterface>();
}

IADProcessor& NativeBrige::ADProcessor() {
    return SelectedManager<IADProcessor>();
}

void NativeBrige::SelectNativeManager(NativeManagerKind kind) {
    g_Kind = kind;
}

NativeManagerKind NativeBrige::SelectedNativeManager() {
    return g_Kind;
}

std::optional<NativeManagerKind> NativeBrige::NativeManagerKindFromName(std::string_view name) {
    if (name == "android") {
        return NativeManagerKind::Android;
    }
    if (name == "ios") {
        return NativeManagerKind::iOS;
    }
    if (name == "debug") {
        return NativeManagerKind::Debug;
    }
    return std::nullopt;
}

void NativeBrige::Vibrate(std::int64_t duration) {
    NativeInterface().Vibrate(duration);
}

void NativeBrige::RebootApp() {
    NativeInterface().RebootDevice();
}

bool NativeBrige::RequestStoreReview() {
    return NativeInterface().RequestStoreReview();
}

void NativeBrige::CaptureScreenShot(CaptureDone done) {
    SceneUtils* host = SceneUtils::Instance();
    // Without a SceneUtils instance nothing can run the routine, so no picture is taken and done
    // is not called.
    if (host == nullptr) {
        return;
    }
    host->StartRoutine(CaptureRoutine(std::move(done)));
}

void NativeBrige::SetScreenCapture(ScreenCapture capture) {
    g_Capture = std::move(capture);
}

std::string NativeBrige::ScreenshotFileName(const std::tm& localTime) {
    // tm_year counts from 1900 and tm_mon from 0, so tm_year 124, tm_mon 2, day 5 at 07:08:09
    // gives "IMG2024_03_05_07_08_09.png".
    return fmt::format("IMG{:04}_{:02}_{:02}_{:02}_{:02}_{:02}.png", localTime.tm_year + 1900,
                       localTime.tm_mon + 1, localTime.tm_mday, localTime.tm_hour, localTime.tm_min,
                       localTime.tm_sec);
}

std::filesystem::path NativeBrige::UnusedScreenshotPath(const std::filesystem::path& folder,
                                                        const std::string& fileName) {
    std::filesystem::path file = folder / fileName;
    const std::filesystem::path name(fileName);
    std::error_code error;
    // With "a.png" and "a_1.png" present, n reaches 2 and "a_2.png" is returned. A failing lookup
    // makes exists answer false, which ends the loop with the current name.
    for (int n = 1; std::filesystem::exists(file, error); ++n) {
        file = folder / fmt::format("{}_{}{}", name.stem().string(), n, name.extension().string());
    }
    return file;
}

std::filesystem::path NativeBrige::WriteScreenshot(const std::filesystem::path& folder,
                                                   const std::string& fileName,
                                                   const std::vector<std::uint8_t>& bytes,
                                                   std::string_view writer) {
    std::error_code error;
    // The error is not looked at here: if the folder is still missing, opening the file fails and
    // the check after close throws.
    std::filesystem::create_directories(folder, error);
    const std::filesystem::path file = UnusedScreenshotPath(folder, fileName);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing before the check flushes the buffer, so a write that fails only at that point, as on
    // a full disk, is noticed too.
    out.close();
    if (!out) {
        throw engine::HostError(fmt::format("{}: cannot write the screenshot {}", writer, file.string()));
    }
    return file;
}

std::vector<std::uint8_t> NativeBrige::ReadByteFromAndroidAssets(const std::string& path) {
    // Goes to AndroidManager whatever kind is selected, since the native interfaces have no asset
    // reading.
    return AndroidManager::Instance()->ReadByteFromAssets(path);
}

} // namespace upright
