/*
 * Drives the native bridge through its Android, debug and iOS managers and checks what reaches the
 * host, the disk and the log. The fixture installs a host that writes each call as text into a
 * shared list before passing it to a real desktop host, so a test compares strings such as
 * startVibrator(50L). Host, paths, capture function and selected manager are global state: the
 * constructor points them at a temp folder and at Android, and the destructor puts them back. A
 * test that wants another manager must select it before calling the bridge.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/host/DesktopHost.h"
#include "engine/host/Host.h"
#include "engine/host/HostError.h"
#include "engine/platform/Paths.h"
#include "game/core/SceneUtils.h"
#include "game/platform/AndroidManager.h"
#include "game/platform/DebugNativeManager.h"
#include "game/platform/NativeBrige.h"
#include "game/platform/iOSManager.h"
#include "tests/support/RuntimeFixture.h"
#include "tests/support/TestSupport.h"

namespace upright {
namespace {

using engine::HostArguments;

// Strings come out in quotes and integers with an L suffix, so a startVibrator call with the
// integer 50 reads startVibrator(50L). Quotes inside a string are not escaped, which is why the
// expected JSON arguments below show bare inner quotes.
std::string Describe(const std::string& method, const HostArguments& arguments) {
    std::string text = method + "(";
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        text += i ? ", " : "";
        if (const auto* s = std::get_if<std::string>(&arguments[i])) {
            text += "\"" + *s + "\"";
        } else {
            // std::get throws std::bad_variant_access for an argument that is neither a string nor
            // an int64, so a further argument type needs its own branch here.
            text += std::to_string(std::get<std::int64_t>(arguments[i])) + "L";
        }
    }
    return text + ")";
}

// Notes every call on its way to the real desktop host.
class RecordingHost : public engine::IHost {
public:
    // The list is kept by reference and belongs to the caller, so it must outlive this host.
    RecordingHost(std::vector<std::string>& calls, engine::DesktopHostSettings settings)
        : m_Calls(calls), m_Host(std::move(settings)) {}
    void Call(const std::string& method, const HostArguments& arguments) override {
        // Recording comes before forwarding, so a call that throws in the desktop host is still in
        // the list.
        m_Calls.push_back(Describe(method, arguments));
        m_Host.Call(method, arguments);
    }
    bool CallBool(const std::string& method, const HostArguments& arguments) override {
        m_Calls.push_back(Describe(method, arguments));
        return m_Host.CallBool(method, arguments);
    }
    std::vector<std::uint8_t> CallBytes(const std::string& method, const HostArguments& arguments) override {
        m_Calls.push_back(Describe(method, arguments));
        return m_Host.CallBytes(method, arguments);
    }

private:
    std::vector<std::string>& m_Calls;
    engine::DesktopHost m_Host;
};

// Binary mode keeps the bytes as written. A file that cannot be opened gives an empty string, so a
// match with non-empty text also proves that the file exists.
std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class NativeBrigeTest : public engine::test::RuntimeFixture {
protected:
    NativeBrigeTest() {
        std::filesystem::create_directories(folder.Path() / "streaming");
        // The folder has to exist before the stream can create a file in it. The temporary stream
        // closes at the end of the statement, so the two bytes are on disk before a test asks for
        // them.
        std::ofstream(folder.Path() / "streaming/UIAssetMap.json") << "{}";
        engine::Paths::SetPersistentDataPath(folder.Path() / "data");
        engine::Paths::SetPicturesPath(folder.Path() / "pictures");
        engine::DesktopHostSettings settings;
        settings.streamingAssetsPath = folder.Path() / "streaming";
        // A restart is only counted, so the test process lives on. The callback holds this, which
        // ties the installed host to the fixture's lifetime.
        settings.restart = [this] { ++restarts; };
        engine::Host::Install(std::make_unique<RecordingHost>(calls, settings));
        NativeBrige::SelectNativeManager(NativeManagerKind::Android);
    }
    ~NativeBrigeTest() override {
        // The recording host refers to calls and restarts, so it is taken out of use while both
        // members still exist; they are destroyed only after this body.
        engine::Host::Install(nullptr);
        engine::Paths::ResetSettings();
        NativeBrige::SetScreenCapture(nullptr);
        NativeBrige::SelectNativeManager(NativeManagerKind::Android);
    }

    engine::test::TempDir folder;
    std::vector<std::string> calls;
    int restarts = 0;
};

TEST_F(NativeBrigeTest, AndroidManagerCallsTheHostMethodsByName) {
    // The bridge calls in the table, such as Vibrate, reach the same manager because the fixture
    // selected Android.
    AndroidManager& android = *AndroidManager::Instance();
    const struct {
        const char* operation;
        std::function<void()> call;
        // An empty list is a real expectation: RequestStoreReview and Init must make no host call.
        std::vector<std::string> hostCalls;
        // Null means the row makes no claim about the log.
        const char* logLine;
    } cases[] = {
        {"OpenAd",
         [&] { android.OpenAd(R"({"adName":"get_vit"})"); },
         {R"(openAd("{"adName":"get_vit"}"))"},
         R"(AndroidManager.OpenAd: {"adName":"get_vit"})"},
        {"LoadAd",
         [&] { android.LoadAd(R"({"adName":"banner"})"); },
         {R"(loadAd("{"adName":"banner"}"))"},
         nullptr},
        {"CloseAd", [&] { android.CloseAd("Banner"); }, {R"(closeAd("Banner"))"}, nullptr},
        {"HideAd",
         [&] { android.HideAd("Banner"); },
         {R"(hideAd("Banner"))"},
         "AndroidManager.HideAd: Banner"},
        {"IsBannerShow", [&] { EXPECT_FALSE(android.IsBannerShow()); }, {"isBannerShow()"}, nullptr},
        {"Vibrate", [&] { NativeBrige::Vibrate(50); }, {"startVibrator(50L)"}, "DesktopHost: vibrate 50 ms"},
        {"ReportEvent", [&] { android.ReportEvent(R"({"a":1})"); }, {R"(reportEvent("{"a":1}"))"}, nullptr},
        {"RebootApp", [&] { NativeBrige::RebootApp(); }, {"rebootApp()"}, nullptr},
        {"ReadByteFromAndroidAssets",
         [&] { EXPECT_EQ(NativeBrige::ReadByteFromAndroidAssets("UIAssetMap.json").size(), 2u); },
         {R"(readByteFromAssets("UIAssetMap.json"))"},
         nullptr},
        {"RequestStoreReview", [&] { EXPECT_TRUE(NativeBrige::RequestStoreReview()); }, {}, nullptr},
        {"Init", [&] { android.Init(); }, {}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operation);
        // Both records are emptied for each row, so a row is compared with its own calls alone.
        // The restart count is left to add up for the check after the loop.
        calls.clear();
        log.Clear();
        c.call();
        EXPECT_EQ(calls, c.hostCalls);
        if (c.logLine) {
            EXPECT_TRUE(log.Contains(engine::LogLevel::Info, c.logLine));
        }
        EXPECT_TRUE(log.Errors().empty());
    }
    EXPECT_EQ(restarts, 1);
}

TEST_F(NativeBrigeTest, HostFailuresReachTheCaller) {
    // The fixture puts only UIAssetMap.json in the streaming folder, so this read cannot succeed.
    // The recording host catches nothing, and the error passes through it.
    EXPECT_THROW(NativeBrige::ReadByteFromAndroidAssets("Table/Missing.csv"), engine::HostError);
}

TEST_F(NativeBrigeTest, OtherManagersAreSelectableAndStayOffTheHost) {
    NativeBrige::SelectNativeManager(NativeManagerKind::Debug);
    // The cast gives the address of the INativeInterface part, which can differ from the object's
    // own address when a class has several bases.
    EXPECT_EQ(&NativeBrige::NativeInterface(),
              static_cast<INativeInterface*>(DebugNativeManager::Instance()));
    NativeBrige::Vibrate(50);
    NativeBrige::ADProcessor().OpenAd("x");
    EXPECT_TRUE(NativeBrige::ADProcessor().IsBannerShow());

    NativeBrige::SelectNativeManager(NativeManagerKind::iOS);
    NativeBrige::ADProcessor().LoadAd(R"({"adName":"banner"})");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, R"(iOSManager.LoadAd: {"adName":"banner"})"));
    EXPECT_TRUE(NativeBrige::RequestStoreReview());
    // This manager stores the picture directly in the persistent data folder, not under
    // pictures/Screenshots.
    NativeBrige::NativeInterface().CaptureScreenShot("IMG.png", {1, 2, 3});
    EXPECT_EQ(ReadText(folder.Path() / "data/IMG.png"), "\x01\x02\x03");
    // The list has not been cleared since the fixture was built, so this covers the debug and iOS
    // calls together, the screenshot included.
    EXPECT_TRUE(calls.empty());

    EXPECT_EQ(NativeBrige::NativeManagerKindFromName("ios"), NativeManagerKind::iOS);
    // An unknown name gives an empty optional, and the enumerator's own spelling counts as unknown
    // here.
    EXPECT_EQ(NativeBrige::NativeManagerKindFromName("Android"), std::nullopt);
}

TEST_F(NativeBrigeTest, ScreenshotGoesToThePicturesFolderAndTheMediaScanner) {
    AndroidManager::Instance()->CaptureScreenShot("IMG2021_03_03_14_05_09.png", {0x89, 'P', 'N', 'G'});
    const auto file = folder.Path() / "pictures/Screenshots/IMG2021_03_03_14_05_09.png";
    // P is not a hex digit, so the escape ends after 89 and the literal holds the same four bytes.
    EXPECT_EQ(ReadText(file), "\x89PNG");
    EXPECT_EQ(calls, (std::vector<std::string>{"scanFile(\"" + file.string() + "\")"}));
}

TEST_F(NativeBrigeTest, TwoScreenshotsInOneSecondAreBothKept) {
    const std::string name = "IMG2021_03_03_14_05_09.png";
    AndroidManager::Instance()->CaptureScreenShot(name, {'1'});
    AndroidManager::Instance()->CaptureScreenShot(name, {'2'});
    AndroidManager::Instance()->CaptureScreenShot(name, {'3'});
    const auto shots = folder.Path() / "pictures/Screenshots";
    EXPECT_EQ(ReadText(shots / name), "1");
    // A taken name gets a counter before the extension: the second picture ends in _1 and the
    // third in _2, and the first file keeps its content.
    EXPECT_EQ(ReadText(shots / "IMG2021_03_03_14_05_09_1.png"), "2");
    EXPECT_EQ(ReadText(shots / "IMG2021_03_03_14_05_09_2.png"), "3");
    // The scanner must be given the name really used, not the one requested.
    EXPECT_EQ(calls.back(), "scanFile(\"" + (shots / "IMG2021_03_03_14_05_09_2.png").string() + "\")");

    NativeBrige::SelectNativeManager(NativeManagerKind::iOS);
    NativeBrige::NativeInterface().CaptureScreenShot(name, {'a'});
    NativeBrige::NativeInterface().CaptureScreenShot(name, {'b'});
    EXPECT_EQ(ReadText(folder.Path() / "data" / name), "a");
    EXPECT_EQ(ReadText(folder.Path() / "data/IMG2021_03_03_14_05_09_1.png"), "b");
}

TEST_F(NativeBrigeTest, AScreenshotThatCannotBeWrittenIsAHostErrorFromEitherManager) {
    // A plain file where each manager's picture folder should be: neither the folder nor the file can be
    // made.
    std::filesystem::create_directories(folder.Path() / "pictures");
    std::ofstream(folder.Path() / "pictures/Screenshots") << "not a folder";
    // A stream cannot open a path that is a directory, so an existing data folder has to go first;
    // remove_all accepts a missing one.
    std::filesystem::remove_all(folder.Path() / "data");
    std::ofstream(folder.Path() / "data") << "not a folder";
    struct Case {
        NativeManagerKind kind;
        const char* message;
    };
    for (const Case& c : {Case{NativeManagerKind::Android, "AndroidManager: cannot write the screenshot"},
                          Case{NativeManagerKind::iOS, "iOSManager: cannot write the screenshot"}}) {
        SCOPED_TRACE(c.message);
        NativeBrige::SelectNativeManager(c.kind);
        try {
            NativeBrige::NativeInterface().CaptureScreenShot("IMG.png", {'x'});
            // Reached only when nothing was thrown. The failure is not fatal, so the other manager
            // is still tried.
            ADD_FAILURE() << "a screenshot that was not stored reported nothing";
        } catch (const engine::HostError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
    EXPECT_TRUE(calls.empty()) << "nothing was stored, so the media scanner hears of nothing";
}

TEST_F(NativeBrigeTest, CaptureRunsAfterTheFrameAndNamesTheFileByLocalTime) {
    engine::GameObject::Create("SceneUtils").AddComponent<SceneUtils>();
    NativeBrige::SetScreenCapture([] { return std::vector<std::uint8_t>{'p', 'n', 'g'}; });
    std::vector<std::pair<bool, std::filesystem::path>> done;
    const auto tell = [&done](bool stored, const std::filesystem::path& file) {
        done.emplace_back(stored, file);
    };
    NativeBrige::CaptureScreenShot(tell);
    // The request must not call back at once; the answer comes with the next frame.
    EXPECT_TRUE(done.empty());
    Frames(1);
    // As a UTC time this is 2023-11-14 22:13:20. Converting it with localtime_r makes the expected
    // name follow the machine's time zone, and the fixture's clock has to stand in this second at
    // the capture.
    const std::time_t seconds = 1'700'000'000;
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto file = folder.Path() / "pictures/Screenshots" / NativeBrige::ScreenshotFileName(local);
    EXPECT_EQ(ReadText(file), "png");
    ASSERT_EQ(done.size(), 1u);
    EXPECT_TRUE(done[0].first);
    EXPECT_EQ(done[0].second, file) << "the caller learns where the picture went";

    // Without a screen capture nothing is stored, and the caller is told so.
    NativeBrige::SetScreenCapture(nullptr);
    NativeBrige::CaptureScreenShot(tell);
    Frames(1);
    ASSERT_EQ(done.size(), 2u);
    EXPECT_FALSE(done[1].first);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "screen capture is not available"), 1);
}

TEST(NativeBrigeNames, ScreenshotFileNameAndAndroidFolder) {
    std::tm time{};
    // tm counts years from 1900 and months from zero, so 121 and 2 mean March 2021. The single
    // digits check the zero padding.
    time.tm_year = 2021 - 1900;
    time.tm_mon = 2;
    time.tm_mday = 3;
    time.tm_hour = 14;
    time.tm_min = 5;
    time.tm_sec = 9;
    EXPECT_EQ(NativeBrige::ScreenshotFileName(time), "IMG2021_03_03_14_05_09.png");
    // Paths compare element by element, so the doubled slash has no effect, but the trailing one
    // counts as an empty last element.
    EXPECT_EQ(
        AndroidManager::AndroidScreenshotFolder("/storage/emulated/0/Android/data/com.upright.game/files"),
        std::filesystem::path("/storage/emulated/0//Pictures/Screenshots/"));
    // A path with no Android folder in it is refused instead of yielding a guessed location.
    EXPECT_THROW(AndroidManager::AndroidScreenshotFolder("/home/player/.local/share/upright"),
                 std::invalid_argument);
}

} // namespace
} // namespace upright
