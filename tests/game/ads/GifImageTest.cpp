// The cross-promotion slot: GIFs fetched from a loopback server (or the streaming assets, never outside
// them), decoded off the main thread, played frame by frame with their own delays and loop count, and
// kept in a small cache.
#include "game/ads/GifImage.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <thread>

#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Paths.h"
#include "engine/platform/WebRequest.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIComponents.h"
#include "game/ads/GifADManager.h"
#include "game/core/CoreUtils.h"
#include "tests/support/RuntimeFixture.h"
#include "tests/support/TestGif.h"
#include "tests/support/TestSupport.h"

namespace upright {
namespace {

using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;

// A 4 x 2 GIF of three frames, each a solid colour (red, green, blue), up 0.1, 0.2 and 0.3 s.
engine::test::Bytes ThreeFrames(std::optional<int> loopCount) {
    std::vector<engine::test::TestFrame> frames;
    for (int i = 0; i < 3; ++i) {
        engine::test::TestFrame frame;
        frame.width = 4;
        frame.height = 2;
        // Eight indices fill the 4 x 2 pixels, and the delays come to 10, 20 and 30 hundredths of
        // a second, 0.6 s for one round.
        frame.indices.assign(8, static_cast<std::uint8_t>(i + 1));
        frame.delayCentiseconds = 10 * (i + 1);
        frames.push_back(frame);
    }
    return engine::test::EncodeGif(4, 2, frames, loopCount);
}

// Both pictures start inactive, and the component refers to them by name. With the orientation set
// to Horizontal, HGifAdImg is the one shown, and the text under its Caption receives the game
// name.
constexpr const char* SLOT = R"({"name": "Menu", "children": [
  {"name": "HGifAdImg", "active": false, "components": [{"type": "RectTransform"}, {"type": "RawImage"}],
   "children": [{"name": "Caption", "children": [{"name": "text", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]}]},
  {"name": "VGifAdImg", "active": false, "components": [{"type": "RectTransform"}, {"type": "RawImage"}]},
  {"name": "GifAd", "components": [{"type": "GifImage", "horizontalAdImage": "HGifAdImg",
                                    "verticalAdImage": "VGifAdImg", "orientation": "Horizontal"}]}]})";

// Runs one slot against a real HTTP server that listens on its own thread. A test usually calls
// Show() to load a one-entry list and open the slot, then Loaded() to hand over downloads and run
// frames on the test thread until the slot settles as playing or failed.
class GifImageTest : public engine::test::RuntimeFixture {
protected:
    void SetUp() override {
        engine::RegisterUIComponents();
        GifADManager::ResetForTests();
        engine::Paths::SetAssetsRoot(assets.Path());
        std::filesystem::create_directories(assets.Path() / "StreamingAssets/promo");
        std::filesystem::create_directories(assets.Path() / "Resources");
        const auto loops = ThreeFrames(0);
        std::ofstream(assets.Path() / "StreamingAssets/promo/local.gif", std::ios::binary)
            .write(reinterpret_cast<const char*>(loops.data()), static_cast<std::streamsize>(loops.size()));
        // This is a valid GIF beside StreamingAssets, not in it, so when a path to it is refused
        // the reason is its place, not a missing or bad file.
        std::ofstream(assets.Path() / "outside.gif", std::ios::binary)
            .write(reinterpret_cast<const char*>(loops.data()), static_cast<std::streamsize>(loops.size()));
        // The handler is registered before the port is known; that works because Url() reads the
        // port when the request arrives.
        server.Get("/list/upright/Android.json", [this](const httplib::Request&, httplib::Response& response) {
            std::this_thread::sleep_for(100ms); // the menu opens first
            response.set_content(Json{{"config", {{"HList", {Entry(Url("late"), "Late")}}}}}.dump(), "application/json");
        });
        server.Get(R"(/gif/(\w+)\.gif)",
                   [this](const httplib::Request& request, httplib::Response& response) {
                       ++requests;
                       const std::string name = request.matches[1];
                       // The name in the address selects the answer: "once" has a loop count of 1,
                       // "broken" has a GIF signature with no usable data after it, and other
                       // names loop forever.
                       const auto bytes = name == "once" ? ThreeFrames(1) : ThreeFrames(0);
                       const std::string body = name == "broken" ? std::string("GIF89a broken")
                                                                 : std::string(bytes.begin(), bytes.end());
                       response.set_content(body, "image/gif");
                   });
        // A connection closes after one response, so stopping the server does not have to wait for
        // idle ones.
        server.set_keep_alive_max_count(1);
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        // stop() has no effect on a server that is not running yet, so a test that ended early
        // could otherwise hang in join().
        while (!server.is_running()) {
            std::this_thread::sleep_for(1ms);
        }
        auto slot = engine::Template::Parse(SLOT, "slot");
        ASSERT_NE(slot, nullptr);
        menu = slot->Instantiate();
        gif = menu->GetTransform().Find("GifAd")->GetGameObject().GetComponent<GifImage>();
        picture = menu->GetTransform().Find("HGifAdImg")->GetGameObject().GetComponent<engine::RawImage>();
    }
    void TearDown() override {
        // The server has to stop first, since that is what ends the thread's function. The join
        // must follow before the fixture is destroyed, because destroying a joinable std::thread
        // ends the program.
        server.stop();
        thread.join();
        GifADManager::ResetForTests();
        RuntimeFixture::TearDown();
        engine::Paths::ResetSettings();
    }

    std::string Url(const std::string& name) const {
        return "http://127.0.0.1:" + std::to_string(port) + "/gif/" + name + ".gif";
    }
    static Json Entry(const std::string& gifUrl, const std::string& gameName = "") {
        return {{"gifUrl", gifUrl},
                {"weight", 1},
                {"linkUrl", "https://example.org/" + gameName},
                {"gameName", gameName}};
    }
    void Show(const Json& entry) {
        // Passing true keeps the GIF cache through the reset, which the cache test relies on when
        // it calls Show() several times. A list of one entry leaves nothing to chance in the
        // choice.
        GifADManager::ResetForTests(true);
        GifADManager::InitConfig({{"config", {{"HList", {entry}}}}});
        GifADManager::OpenGifAd(*gif);
    }
    // Frames, handing downloads to the main thread, until the slot leaves Loading (ten seconds at most).
    bool Loaded() {
        // A finished download reaches the slot only when it is dispatched here, and the sleep
        // gives the server and decoder threads time to work. A failed load also ends the wait, so
        // true means settled, not playing; callers check the state themselves.
        for (int i = 0; i < 1000 && gif->nowState() == GifImage::State::Loading; ++i) {
            engine::WebRequest::DispatchCompleted();
            Frames(1);
            std::this_thread::sleep_for(2ms);
        }
        return gif->nowState() != GifImage::State::Loading;
    }
    // The red of the texture shown: each test frame is one colour.
    std::uint8_t RedShown() const { return picture->GetTexture()->Pixels()[0]; }

    engine::test::TempDir assets;
    httplib::Server server;
    int port = 0;
    std::thread thread;
    // Atomic because the server's threads count while the test thread reads.
    std::atomic<int> requests{0};
    engine::GameObject* menu = nullptr;
    GifImage* gif = nullptr;
    engine::RawImage* picture = nullptr;
};

TEST_F(GifImageTest, ADownloadedGifPlaysEachFrameForItsDelayAndLoops) {
    Show(Entry(Url("loops"), "Other Game"));
    EXPECT_FALSE(picture->GetGameObject().ActiveSelf()) << "hidden while it loads";
    ASSERT_TRUE(Loaded());
    ASSERT_EQ(gif->nowState(), GifImage::State::Playing);
    EXPECT_TRUE(picture->GetGameObject().ActiveSelf());
    EXPECT_EQ(gif->width(), 4);
    EXPECT_EQ(gif->loopCount(), 0);
    EXPECT_EQ(menu->GetTransform()
                  .Find("HGifAdImg/Caption/text")
                  ->GetGameObject()
                  .GetComponent<engine::Text>()
                  ->GetText(),
              "Other Game");
    // The frames end at 0.1, 0.3 and 0.6 s. So 0.35 falls in the third, 0.65 is 0.05 s into the
    // second round, and 0.8 is 0.2 s into it, on the second frame. Green and blue both have a red
    // of 0, so the frame index is needed to tell them apart.
    const struct {
        double after; // seconds since the first frame showed
        int frame;
        std::uint8_t red;
    } steps[] = {{0.05, 0, 255}, {0.15, 1, 0}, {0.35, 2, 0}, {0.65, 0, 255}, {0.8, 1, 0}};
    double elapsed = 0;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.after);
        // Only the time since the previous step is run, at 60 frames a second: from 0.05 to 0.15 s
        // is 6 frames. Adding 0.5 rounds, so a product just under a whole number does not lose a
        // frame.
        Frames(static_cast<int>((step.after - elapsed) * 60 + 0.5));
        elapsed = step.after;
        EXPECT_EQ(gif->FrameIndex(), step.frame);
        EXPECT_EQ(RedShown(), step.red);
    }
    EXPECT_EQ(gif->nowState(), GifImage::State::Playing) << "a loop count of 0 plays on";
}

TEST_F(GifImageTest, ASlotOpenedWhileTheListDownloadsIsFilledWhenItArrives) {
    std::filesystem::create_directories(assets.Path() / "Resources/Config");
    // The GameID matches the folder in the server's list route, so the address built from GifAdUrl
    // leads to that handler.
    std::ofstream(assets.Path() / "Resources/Config/Appconfig.json") << R"({"GameID": "upright", "GameAppID": "a"})";
    std::ofstream(assets.Path() / "StreamingAssets/AppConfig.json") << R"({"GameID": "upright", "GameAppID": "a"})";
    CoreUtils::ResetForTests();
    CoreUtils::OverrideConfigValue("GifAdUrl", "http://127.0.0.1:" + std::to_string(port) + "/list/");
    GifADManager::Init();
    GifADManager::OpenGifAd(*gif);
    EXPECT_FALSE(picture->GetGameObject().ActiveSelf()) << "nothing to show yet";
    // Loaded() would not do here: it returns as soon as the state is not Loading, and two
    // downloads have to follow each other, first the list and then its GIF.
    for (int i = 0; i < 1000 && gif->nowState() != GifImage::State::Playing; ++i) {
        engine::WebRequest::DispatchCompleted();
        Frames(1);
        std::this_thread::sleep_for(2ms);
    }
    EXPECT_EQ(gif->nowState(), GifImage::State::Playing);
    EXPECT_EQ(gif->Config()["gameName"], "Late");
    // Drops the overridden address, which would otherwise point later tests at a server that has
    // stopped.
    CoreUtils::ResetForTests();
}

TEST_F(GifImageTest, ALoopCountOfOnePlaysOnceAndKeepsTheLastFrame) {
    Show(Entry(Url("once")));
    ASSERT_TRUE(Loaded());
    // Sixty frames are one second, well past the 0.6 s that a single round takes.
    Frames(60);
    EXPECT_EQ(gif->nowState(), GifImage::State::Ready);
    EXPECT_EQ(gif->FrameIndex(), 2);
    EXPECT_TRUE(picture->GetGameObject().ActiveSelf());
}

TEST_F(GifImageTest, TheCacheServesAgainAndHoldsSixAddresses) {
    Show(Entry(Url("loops")));
    ASSERT_TRUE(Loaded());
    EXPECT_EQ(requests, 1);
    Show(Entry(Url("loops")));
    EXPECT_EQ(gif->nowState(), GifImage::State::Playing) << "a cached GIF plays at once";
    EXPECT_EQ(requests, 1);
    // "loops" already holds one of the six places, so g0 to g4 fill the rest and g5 is the seventh
    // address; it still plays, but without being kept.
    for (int i = 0; i < 6; ++i) {
        Show(Entry(Url("g" + std::to_string(i))));
        ASSERT_TRUE(Loaded());
        EXPECT_EQ(gif->nowState(), GifImage::State::Playing) << "every one shows";
    }
    EXPECT_NE(GifADManager::CachedGif(Url("g4")), nullptr);
    EXPECT_EQ(GifADManager::CachedGif(Url("g5")), nullptr) << "a seventh address is not cached";
}

TEST_F(GifImageTest, FailuresLeaveThePictureHidden) {
    struct Case {
        const char* what;
        std::string gifUrl;
        GifImage::State state;
        const char* logged;
    };
    // The first case is the one that must succeed, and its empty log text skips the log check. The
    // others end in None with a message for the stage that failed: no address at all, a file or
    // server that gives no bytes, or bytes that do not decode.
    const Case cases[] = {
        {"a streaming-assets file", "promo/local.gif", GifImage::State::Playing, ""},
        {"a path out of the streaming assets", "../outside.gif", GifImage::State::None, "File load error."},
        {"an absolute path", (assets.Path() / "outside.gif").string(), GifImage::State::None,
         "File load error."},
        {"no such server", "http://127.0.0.1:1/none.gif", GifImage::State::None, "File load error."},
        {"bytes that are no GIF", Url("broken"), GifImage::State::None, "Gif texture get error."},
        {"no address", "", GifImage::State::None, "URL is nothing: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.Clear();
        Show(Entry(c.gifUrl));
        ASSERT_TRUE(Loaded());
        EXPECT_EQ(gif->nowState(), c.state);
        EXPECT_EQ(picture->GetGameObject().ActiveSelf(), c.state == GifImage::State::Playing);
        if (*c.logged != '\0') {
            EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.logged)) << ::testing::PrintToString(log.Errors());
        }
    }
}

} // namespace
} // namespace upright
