#pragma once
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/platform/IADProcessor.h"
#include "game/platform/INativeInterface.h"

namespace upright {

// Which implementation of the native interfaces the game talks to.
enum class NativeManagerKind { Android, iOS, Debug };

// The entry point for device services of the native host.
class NativeBrige {
public:
    // Makes a PNG of the rendered screen; empty bytes when it could not.
    using ScreenCapture = std::function<std::vector<std::uint8_t>()>;

    // The implementation in use (AndroidManager unless another was selected).
    static INativeInterface& NativeInterface();
    static IADProcessor& ADProcessor();
    static void SelectNativeManager(NativeManagerKind kind);
    static NativeManagerKind SelectedNativeManager();
    // "android", "ios" or "debug"; nothing for any other text.
    static std::optional<NativeManagerKind> NativeManagerKindFromName(std::string_view name);

    static void Vibrate(std::int64_t duration);
    static void RebootApp();
    static bool RequestStoreReview();
    // Told whether the screenshot was stored, and the file it went to (empty when the host does not say).
    using CaptureDone = std::function<void(bool stored, const std::filesystem::path& file)>;
    // After the current frame has been drawn: captures the screen to a PNG, stores it as
    // ScreenshotFileName(now) through the native interface, then calls done. Without a screen capture
    // (see SetScreenCapture) or when storing fails it logs that, stores nothing and says so to done.
    static void CaptureScreenShot(CaptureDone done = nullptr);
    // Installed by the renderer.
    static void SetScreenCapture(ScreenCapture capture);
    // "IMG" + local time as yyyy_MM_dd_HH_mm_ss + ".png".
    static std::string ScreenshotFileName(const std::tm& localTime);
    // folder/fileName, or when that file exists the first free folder/stem_N.ext (N from 1): two
    // screenshots within one second get the same name and must not replace each other.
    static std::filesystem::path UnusedScreenshotPath(const std::filesystem::path& folder,
                                                      const std::string& fileName);
    // Writes a screenshot to UnusedScreenshotPath(folder, fileName), making the folder, and returns the file.
    // Throws engine::HostError ("<writer>: cannot write the screenshot <file>") when it cannot be written.
    static std::filesystem::path WriteScreenshot(const std::filesystem::path& folder,
                                                 const std::string& fileName,
                                                 const std::vector<std::uint8_t>& bytes,
                                                 std::string_view writer);
    // Bytes of a file of the application package, from the host.
    static std::vector<std::uint8_t> ReadByteFromAndroidAssets(const std::string& path);
};

} // namespace upright
