// The desktop host's ad networks answer like phone networks: loads after their delay, fills by rate,
// failures with the codes networks report, videos on their countdown, one load per placement at a time
// and preloads that go stale after an hour.
#include "engine/host/SimulatedAdNetworks.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/MessageRouter.h"
#include "engine/core/Time.h"
#include "engine/host/DesktopHost.h"
#include "tests/support/RuntimeFixture.h"

namespace engine {
namespace {

using nlohmann::json;

// Stands where the game's ad manager does and keeps what the host sends it.
class AdInbox : public Component {
public:
    // Kept in order of arrival; tests clear it between cases so that counts and sequences start
    // from nothing.
    std::vector<json> messages;
    void Awake() override {
        RegisterMessage("OnAdCallback",
                        [this](const std::string& text) { messages.push_back(json::parse(text)); });
    }
    // Gives the codes in arrival order, so a test can compare a whole sequence and catch extra or
    // misplaced callbacks. It relies on a numeric "code" being in the message, since reading a
    // missing key from a const json is not allowed.
    std::vector<int> Codes() const {
        std::vector<int> codes;
        for (const json& message : messages) {
            codes.push_back(message["code"].get<int>());
        }
        return codes;
    }
};

// Builds the request text the networks parse. justCache goes out as the number 0 or 1, yet the
// answers carry it back as a boolean.
std::string Request(const std::string& adName, const std::string& adType, int justCache = 0,
                    const std::string& channel = "admob") {
    return json{{"adName", adName}, {"channel", channel}, {"adType", adType},
                {"adPos", "p"},     {"fallback", ""},     {"justCache", justCache}}
        .dump();
}

// The comma expression in the constructor delivers old messages before the inbox component is
// created, so an inbox cannot receive answers meant for a previous test.
class SimulatedAdNetworksTest : public test::RuntimeFixture {
protected:
    // Answers an earlier test posted and no frame delivered go to nobody first.
    SimulatedAdNetworksTest()
        : inbox((MessageRouter::DeliverPosted(), GameObject::Create("ADManager").AddComponent<AdInbox>())) {}

    // Runs frames of the runtime with the networks ticking on its clock, as the host pump does.
    void Run(SimulatedAdNetworks& ads, double seconds) {
        // Counts 60 frames to a second; adding 0.5 rounds instead of truncating, so 0.6 s gives 36
        // frames even if the product falls just below 36.
        const int frames = static_cast<int>(seconds * 60 + 0.5);
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            ads.Tick(Time::UnscaledTime());
        }
        // With zero seconds the loop does not run, and this tick and the frame after it are all
        // that happens. Tests use Run(ads, 0) that way to deliver what was just posted without
        // playing on.
        ads.Tick(Time::UnscaledTime());
        Frames(1); // what was posted arrives
    }
    // Every load fills after half a second and the seed is fixed, so outcomes do not vary between
    // runs. Settings not named here keep their defaults.
    static AdSimSettings Filled() {
        AdSimSettings settings;
        settings.fillRate = 1;
        settings.loadSeconds = 0.5;
        settings.videoSeconds = 5;
        settings.seed = 11;
        return settings;
    }

    // Refers to a component that belongs to the "ADManager" object, so it is usable only while
    // that object exists.
    AdInbox& inbox;
};

TEST_F(SimulatedAdNetworksTest, AVideoPlaysItsCountdownThenRewardsAndCloses) {
    struct Case {
        const char* what;
        AdSimSettings::Watch watch;
        std::vector<int> codes;
    };
    using N = SimulatedAdNetworks;
    // Only a video watched to its end sends COMPLETE, the code that earns the reward; closing
    // early goes from SHOW straight to CLOSE.
    for (const Case& c : {Case{"watched", AdSimSettings::Watch::End, {N::SHOW, N::COMPLETE, N::CLOSE}},
                          Case{"closed early", AdSimSettings::Watch::Early, {N::SHOW, N::CLOSE}}}) {
        SCOPED_TRACE(c.what);
        inbox.messages.clear();
        AdSimSettings settings = Filled();
        settings.watch = c.watch;
        SimulatedAdNetworks ads(settings);
        ads.OpenAd(Request("get_vit", "VIDEO"), Time::UnscaledTime());
        // The load takes 0.5 s, so 0.4 s is still too soon and a further 0.2 s passes the mark.
        // About 0.1 s of the 5 s video has then played, which the 0.2 tolerance on the countdown
        // allows for.
        Run(ads, 0.4);
        EXPECT_TRUE(inbox.messages.empty()) << "still loading";
        Run(ads, 0.2);
        EXPECT_EQ(inbox.Codes(), std::vector<int>{N::SHOW});
        ASSERT_TRUE(ads.Showing().has_value());
        EXPECT_NEAR(ads.CountdownLeft(Time::UnscaledTime()), 5.0, 0.2);
        Run(ads, 5.2);
        EXPECT_EQ(inbox.Codes(), c.codes);
        EXPECT_FALSE(ads.Showing().has_value());
        EXPECT_EQ(inbox.messages.back()["name"], "get_vit");
        EXPECT_EQ(inbox.messages.back()["channel"], "admob");
        EXPECT_EQ(inbox.messages.back()["justCache"], false);
    }
}

TEST_F(SimulatedAdNetworksTest, WithAPlayerTheCloseIsTheirsAndEarlyForfeitsTheReward) {
    using N = SimulatedAdNetworks;
    for (const bool early : {true, false}) {
        SCOPED_TRACE(early ? "closed during the countdown" : "closed after it");
        inbox.messages.clear();
        SimulatedAdNetworks ads(Filled());
        // With a player present the video does not close itself, even once its countdown is over;
        // it stays up until PlayerClose.
        ads.SetPlayerPresent(true);
        ads.OpenAd(Request("continue_free_reward", "VIDEO"), Time::UnscaledTime());
        // Loading uses 0.5 s of this. After 2 s the 5 s countdown has run about 1.5 s, and after 7
        // s it has been over since about 5.5 s.
        Run(ads, early ? 2 : 7);
        ASSERT_TRUE(ads.Showing().has_value()) << "a player's video waits for them";
        ads.PlayerClose(Time::UnscaledTime());
        Run(ads, 0);
        const std::vector<int> expected =
            early ? std::vector<int>{N::SHOW, N::CLOSE} : std::vector<int>{N::SHOW, N::COMPLETE, N::CLOSE};
        EXPECT_EQ(inbox.Codes(), expected);
    }
}

TEST_F(SimulatedAdNetworksTest, UnfilledLoadsFailWithTheCodesNetworksReport) {
    struct Case {
        const char* fail;
        int code;
        int errorCode;
        const char* msg;
    };
    // NO_AD is kept for a load with no fill; the other three share ERROR and differ only in
    // errorCode and msg.
    for (const Case& c : {Case{"nofill", SimulatedAdNetworks::NO_AD, 3, "no fill"},
                          Case{"network", SimulatedAdNetworks::ERROR, 2, "network error"},
                          Case{"internal", SimulatedAdNetworks::ERROR, 0, "internal error"},
                          Case{"invalid", SimulatedAdNetworks::ERROR, 1, "invalid request"}}) {
        SCOPED_TRACE(c.fail);
        inbox.messages.clear();
        // A fill of 0 makes the load fail, and a single failure kind leaves nothing to chance
        // about which one.
        SimulatedAdNetworks ads(
            AdSimSettings::FromOptions(std::string("fill=0,load=0.1,fail=") + c.fail, {}));
        ads.OpenAd(Request("skip_level", "VIDEO"), Time::UnscaledTime());
        Run(ads, 0.2);
        // Stops the test here if the count is wrong, because the lines below index the first
        // message.
        ASSERT_EQ(inbox.messages.size(), 1u);
        EXPECT_EQ(inbox.messages[0]["code"], c.code);
        EXPECT_EQ(inbox.messages[0]["errorCode"], c.errorCode);
        EXPECT_EQ(inbox.messages[0]["msg"], c.msg);
        EXPECT_FALSE(ads.Showing().has_value());
    }
}

TEST_F(SimulatedAdNetworksTest, FillRateAndFailureWeightsHoldOverManySeededLoads) {
    // The failure weights are relative: 3 to 1 splits the 0.7 that do not fill into 0.525 no fill
    // and 0.175 network error. Of 4000 loads that is about 1200 ready, 2100 unfilled and 700
    // errors.
    SimulatedAdNetworks ads(AdSimSettings::FromOptions("fill=0.3,fail=nofill:3+network:1,seed=5", {}));
    const int n = 4000;
    for (int i = 0; i < n; ++i) {
        // The number makes each placement name different; with a shared name, later loads would be
        // ignored while the first was loading.
        ads.LoadAd(Request("get_vit" + std::to_string(i), "VIDEO", 1), Time::UnscaledTime());
    }
    // No load time is given in the options, and this ticks at the very time the loads were asked
    // for, so the test depends on a default delay of zero.
    Run(ads, 0);
    std::map<int, int> codes;
    for (const json& message : inbox.messages) {
        ++codes[message["code"].get<int>()];
        EXPECT_EQ(message["justCache"], true);
    }
    // The tolerance is more than three standard deviations for 4000 loads, and the fixed seed
    // makes the counts repeatable.
    EXPECT_NEAR(codes[SimulatedAdNetworks::READY] / double(n), 0.3, 0.03);
    EXPECT_NEAR(codes[SimulatedAdNetworks::NO_AD] / double(n), 0.7 * 0.75, 0.03);
    EXPECT_NEAR(codes[SimulatedAdNetworks::ERROR] / double(n), 0.7 * 0.25, 0.03);
    // A filled preload stays in the cache until an open uses it; failed loads leave nothing there.
    EXPECT_EQ(ads.CachedCount(), static_cast<std::size_t>(codes[SimulatedAdNetworks::READY]));
}

TEST_F(SimulatedAdNetworksTest, ASecondLoadOfAPlacementWhileOneLoadsDoesNothing) {
    SimulatedAdNetworks ads(Filled());
    ads.LoadAd(Request("level_win", "INTERSTITIALVIDEO", 1), Time::UnscaledTime());
    ads.LoadAd(Request("level_win", "INTERSTITIALVIDEO", 1), Time::UnscaledTime());
    EXPECT_EQ(ads.LoadingCount(), 1u);
    ads.LoadAd(Request("level_win", "INTERSTITIALVIDEO", 1, "unityads"), Time::UnscaledTime());
    EXPECT_EQ(ads.LoadingCount(), 2u) << "another channel loads on its own";
    Run(ads, 0.6);
    // Three loads were asked for but two answers arrive: the ignored one is dropped silently,
    // without an error code.
    EXPECT_EQ(inbox.Codes(), (std::vector<int>{SimulatedAdNetworks::READY, SimulatedAdNetworks::READY}));
}

TEST_F(SimulatedAdNetworksTest, APreloadServesAtOnceUntilItIsAnHourOld) {
    struct Case {
        double age;
        bool atOnce;
    };
    // The ages lie 100 s either side of 3600 s, so the second or so between asking and loading
    // cannot change the result.
    for (const Case& c : {Case{60, true}, Case{3500, true}, Case{3700, false}}) {
        SCOPED_TRACE("preloaded " + std::to_string(c.age) + " s before");
        inbox.messages.clear();
        SimulatedAdNetworks ads(Filled());
        ads.LoadAd(Request("get_vit", "VIDEO", 1), 0);
        // Times are passed by hand here and no frames run, which lets an hour go by at once. One
        // second is past the 0.5 s load delay.
        ads.Tick(1);
        EXPECT_EQ(ads.CachedCount(), 1u);
        // The preload was made for another adName, so a cached ad serves any placement with the
        // same channel and type. A stale one is dropped and this open starts a fresh load, hence
        // the loading count of 1.
        ads.OpenAd(Request("start_free_reward", "VIDEO"), 1 + c.age);
        EXPECT_EQ(ads.Showing().has_value(), c.atOnce);
        EXPECT_EQ(ads.CachedCount(), 0u) << "used up or dropped";
        EXPECT_EQ(ads.LoadingCount(), c.atOnce ? 0u : 1u);
    }
}

TEST_F(SimulatedAdNetworksTest, BannersShowHideAndCloseAndInterstitialsCloseOnTheClock) {
    using N = SimulatedAdNetworks;
    SimulatedAdNetworks ads(Filled());
    ads.OpenAd(Request("banner", "BANNER"), Time::UnscaledTime());
    Run(ads, 0.6);
    EXPECT_TRUE(ads.IsBannerShow());
    EXPECT_FALSE(ads.Showing().has_value()) << "a banner is no full-screen ad";
    // Hiding sends no message: the codes below hold only SHOW and CLOSE, and the hidden banner can
    // still be closed.
    ads.HideAd("BANNER");
    EXPECT_FALSE(ads.IsBannerShow());
    ads.CloseAd("BANNER", Time::UnscaledTime());
    Run(ads, 0);
    EXPECT_EQ(inbox.Codes(), (std::vector<int>{N::SHOW, N::CLOSE}));

    inbox.messages.clear();
    ads.OpenAd(Request("level_win", "INTERSTITIAL"), Time::UnscaledTime());
    Run(ads, 0.6);
    ASSERT_TRUE(ads.Showing().has_value());
    EXPECT_FALSE(ads.Showing()->video);
    // The interstitial came up about 0.1 s before this run began, so waiting its full length is
    // enough for it to close by itself.
    Run(ads, ads.Settings().interstitialSeconds);
    EXPECT_EQ(inbox.Codes(), (std::vector<int>{N::SHOW, N::CLOSE})) << "no reward for an interstitial";
}

TEST_F(SimulatedAdNetworksTest, BadRequestsAreAnsweredAsInvalid) {
    SimulatedAdNetworks ads(Filled());
    // Covers text that does not parse, missing keys, and a name of the wrong type.
    for (const char* request : {"not json", R"({"adName":"get_vit"})",
                                R"({"adName":1,"channel":"a","adType":"VIDEO","justCache":0})"}) {
        SCOPED_TRACE(request);
        inbox.messages.clear();
        ads.OpenAd(request, Time::UnscaledTime());
        // The answer comes without waiting out the 0.5 s load time, because a refused request does
        // not start a load.
        Run(ads, 0);
        ASSERT_EQ(inbox.messages.size(), 1u);
        EXPECT_EQ(inbox.messages[0]["code"], SimulatedAdNetworks::ERROR);
        EXPECT_EQ(inbox.messages[0]["errorCode"], 1);
        // The second request does have a readable adName, but a refused request is answered as
        // "none" regardless.
        EXPECT_EQ(inbox.messages[0]["name"], "none");
    }
    EXPECT_FALSE(ads.Showing().has_value());
}

TEST_F(SimulatedAdNetworksTest, TheDesktopHostAnswersTheAdMethodsOnTheRuntimesClock) {
    DesktopHostSettings settings;
    settings.ads = Filled();
    DesktopHost host(settings);
    // The call passes no time, so the host must stamp the load itself. Run ticks with
    // Time::UnscaledTime(), and the banner appears on schedule only if the host used the same
    // clock.
    host.Call("openAd", {Request("banner", "BANNER")});
    EXPECT_FALSE(host.CallBool("isBannerShow"));
    Run(host.Ads(), 0.6);
    EXPECT_TRUE(host.CallBool("isBannerShow"));
    host.Call("hideAd", {std::string("BANNER")});
    EXPECT_FALSE(host.CallBool("isBannerShow"));
}

TEST(AdSimSettingsTest, OptionsAndFilesReadTheSameKeys) {
    const AdSimSettings options =
        AdSimSettings::FromOptions("fill=0.5,load=2,video=7.5,watch=early,early=0.5,fail=network:1+nofill:3,"
                                   "cache-age=60,interstitial=1,seed=9",
                                   {});
    const AdSimSettings file = AdSimSettings::FromJson(
        R"({"fill":0.5,"load":2,"video":7.5,"watch":"early","early":0.5,"fail":"network:1+nofill:3",
            "cache-age":60,"interstitial":1,"seed":9})",
        {});
    // Exact comparison is fine here, as 0.5 and 7.5 have exact binary forms. The failures are
    // compared as a map, so the order they were written in does not matter.
    for (const AdSimSettings& s : {options, file}) {
        EXPECT_EQ(s.fillRate, 0.5);
        EXPECT_EQ(s.loadSeconds, 2);
        EXPECT_EQ(s.videoSeconds, 7.5);
        EXPECT_EQ(s.watch, AdSimSettings::Watch::Early);
        EXPECT_EQ(s.earlyCloseSeconds, 0.5);
        EXPECT_EQ(s.cacheMaxAgeSeconds, 60);
        EXPECT_EQ(s.interstitialSeconds, 1);
        EXPECT_EQ(s.seed, 9u);
        EXPECT_EQ(s.failures,
                  (std::map<AdSimSettings::Failure, double>{{AdSimSettings::Failure::NetworkError, 1},
                                                            {AdSimSettings::Failure::NoFill, 3}}));
    }
}

TEST(AdSimSettingsTest, BadSettingsAreRefusedByName) {
    // Covers a fill outside 0 to 1, values that are missing or not numbers, unknown keys, watch
    // modes and failure kinds, a key without "=", a zero weight, and times that are not finite or
    // far too long.
    for (const char* bad : {"fill=2", "fill=-0.1", "fill=x", "load=", "watch=sometimes", "colour=red", "fill",
                            "fail=bored:1", "fail=nofill:0", "video=nan", "video=1e9"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(AdSimSettings::FromOptions(bad, {}), std::invalid_argument);
    }
    // An array, cut-off text, a boolean for a number, and a number too big for a double. The
    // exceptions nlohmann throws do not derive from std::invalid_argument, so parse errors have to
    // be turned into it for callers to catch one type.
    for (const char* bad : {"[1]", "{\"fill\":", "{\"fill\":true}", "{\"fill\":7e7777}"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(AdSimSettings::FromJson(bad, {}), std::invalid_argument);
    }
    // A file that cannot be read is an error as well, not a silent return to the defaults.
    EXPECT_THROW(AdSimSettings::FromFile("/nonexistent/ad-sim.json", {}), std::invalid_argument);
}

} // namespace
} // namespace engine
