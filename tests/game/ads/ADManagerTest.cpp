// The ad manager's requests, result handling, retries, preloads and the one-reward-per-view rule, against
// a host that records what it is asked and messages sent the way the host sends them.
#include "game/ads/ADManager.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/MessageRouter.h"
#include "engine/core/Random.h"
#include "engine/host/Host.h"
#include "engine/platform/NetworkReachability.h"
#include "game/ads/ADStrategy.h"
#include "game/platform/NativeBrige.h"
#include "tests/game/ads/AdTestSupport.h"
#include "tests/support/RuntimeFixture.h"

namespace upright {
namespace {

using engine::NetworkReachability;
using nlohmann::json;

class ADManagerTest : public engine::test::RuntimeFixture {
public:
    // Public so that test bodies can form a pointer to it when they set the listener again.
    // Success is read inside the callback, because it is spent once the Close has been handed on.
    void OnResult(const AdResult& result) {
        results.push_back(result);
        // The game's rule: a Close of a completed view is the reward.
        if (result.state == AdState::Close && ADManager::IsVideoAdSuccess(result.adName)) {
            ++rewards;
        }
    }

protected:
    void SetUp() override {
        auto recording = std::make_unique<test::RecordingHost>();
        // Taken before the move, which hands ownership to Host; the pointer serves only while this
        // host is installed.
        host = recording.get();
        engine::Host::Install(std::move(recording));
        NativeBrige::SelectNativeManager(NativeManagerKind::Android);
        // Forced online, so that opens get past the network check whatever machine runs the tests.
        NetworkReachability::Force(NetworkReachability::Status::ReachableViaLocalAreaNetwork);
        // A fixed seed makes the channel picks the same on each run.
        engine::Random::Seed(3);
        // The manager is reached through static calls, so state from an earlier test is cleared
        // before it is set up again with this test's listener.
        ADManager::ResetForTests();
        ADManager::Instance();
        ADManager::SetListener(
            ADManager::Listener(static_cast<ADManagerTest*>(this), &ADManagerTest::OnResult));
        // Channel A has priority 5 and B has 1, which is the order that retries follow.
        ADStrategy::InitConfig(test::Strategy({{"A", 5}, {"B", 1}}, {{"get_vit", "VIDEO"},
                                                                     {"skip_level", "VIDEO"},
                                                                     {"banner", "BANNER"},
                                                                     {"level_win", "INTERSTITIALVIDEO"}}));
    }
    // Undoes SetUp: the manager is reset while its host is still there, then the forced network
    // status is lifted and the host removed. host must not be used after that.
    void TearDown() override {
        ADManager::ResetForTests();
        NetworkReachability::Force(std::nullopt);
        engine::Host::Install(nullptr);
        RuntimeFixture::TearDown();
    }

    // A result message as the host sends it, through the scene object's message.
    static void Answer(const std::string& name, const std::string& channel, int code,
                       const char* type = "VIDEO", bool justCache = false) {
        // justCache travels as a JSON boolean here, while requests carry it as 0 or 1; a number in
        // a result message makes the whole message an error.
        const json message = {
            {"type", type}, {"name", name}, {"channel", channel}, {"code", code}, {"justCache", justCache}};
        // An ASSERT in a helper leaves only the helper, so a message that finds no receiver marks
        // the test failed but does not stop it.
        ASSERT_TRUE(engine::MessageRouter::Send("ADManager", "OnAdCallback", message.dump()));
    }
    std::vector<AdState> States() const {
        std::vector<AdState> states;
        for (const AdResult& result : results) {
            states.push_back(result.state);
        }
        return states;
    }

    test::RecordingHost* host = nullptr;
    std::vector<AdResult> results;
    int rewards = 0;
};

// The messages are compared as whole strings, so the order of the keys and justCache being a
// number are part of what is checked. adPos joins channel and placement: "B" and "get_vit" give
// "B_get_vit".
TEST_F(ADManagerTest, RequestsCarryThePlacementOfTheChannelAsTheHostReadsThem) {
    EXPECT_EQ(
        ADManager::RequestMessage("B", "get_vit", false),
        R"({"adName":"get_vit","channel":"B","adType":"VIDEO","adPos":"B_get_vit","fallback":"F","justCache":0})");
    EXPECT_EQ(
        ADManager::RequestMessage("A", "banner", true),
        R"({"adName":"banner","channel":"A","adType":"BANNER","adPos":"A_banner","fallback":"F","justCache":1})");
    ADManager::OpenAd("get_vit");
    ASSERT_EQ(host->Requests("openAd").size(), 1u);
    EXPECT_TRUE(results.empty()) << "an open that passes its ratio is answered by the host, later";
}

TEST_F(ADManagerTest, OpenWithoutNetworkOrChannelAnswersAtOnceAndSendsNothing) {
    struct Case {
        const char* what;
        bool online;
        bool channels;
        // Points at either entry point, so one table checks that both give the same answer.
        void (*open)(const std::string&);
        std::vector<AdState> states;
        // The offline answer carries UNKNOW, while the one without a channel still knows that the
        // placement is a VIDEO.
        AdType type;
    };
    const Case cases[] = {
        {"offline", false, true, &ADManager::OpenAd, {AdState::NetworkError}, AdType::UNKNOW},
        {"offline, must show",
         false,
         true,
         &ADManager::OpenAd100Percent,
         {AdState::NetworkError},
         AdType::UNKNOW},
        {"no channel", true, false, &ADManager::OpenAd, {AdState::NoChannel}, AdType::VIDEO},
        {"no channel, must show",
         true,
         false,
         &ADManager::OpenAd100Percent,
         {AdState::NoChannel},
         AdType::VIDEO},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        results.clear();
        host->calls.clear();
        // Clears the strategy on every turn, so a case without channels does not find those of the
        // case before.
        ADStrategy::ResetForTests();
        if (c.channels) {
            ADStrategy::InitConfig(test::Strategy({{"A", 1}}));
        }
        NetworkReachability::Force(c.online ? NetworkReachability::Status::ReachableViaLocalAreaNetwork
                                            : NetworkReachability::Status::NotReachable);
        c.open("get_vit");
        EXPECT_EQ(States(), c.states);
        // Stops here if nothing was answered, since the next line reads the first result.
        ASSERT_FALSE(results.empty());
        EXPECT_EQ(results[0].type, c.type);
        EXPECT_TRUE(host->calls.empty());
    }
    // Exactly one of the four opens writes this line.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "OpenAd->!ShouldCallNative: get_vit"), 1);
}

// With a ratio of 0, OpenAd still picks A and names it in the Miss. OpenAd100Percent finds no
// channel that can show the placement and answers NoChannel. Results are not cleared in between,
// so the second list holds both answers.
TEST_F(ADManagerTest, ADeclinedRatioIsAMissOnThePickedChannel) {
    ADStrategy::InitConfig(test::Strategy({{"A", 1}}, {{"level_win", "INTERSTITIALVIDEO"}}, 0));
    ADManager::OpenAd("level_win");
    ASSERT_EQ(States(), std::vector<AdState>{AdState::Miss});
    EXPECT_EQ(results[0].channel, "A");
    EXPECT_EQ(results[0].type, AdType::INTERSTITIALVIDEO);
    ADManager::OpenAd100Percent("level_win");
    EXPECT_EQ(States(), (std::vector<AdState>{AdState::Miss, AdState::NoChannel}))
        << "no channel shows it: answered, never sent without a channel";
    EXPECT_TRUE(host->calls.empty());
}

TEST_F(ADManagerTest, FailuresAreRetriedByPriorityOncePerChannelThenPassedOn) {
    // A (5) then B (1): the run of VIDEO retries goes A, B, then the failure reaches the listener.
    struct Step {
        const char* channel;
        AdState state;
        const char* resentOn; // empty: passed to the listener
        int countAfter;
    };
    // The retry channel follows from the count, not from the channel that failed. The first
    // failure on B goes to A and makes the count 1; the next goes to B and makes it 2. Both
    // channels are then used up, so the third failure is passed on. START_LOAD leaves the count at
    // 2, Close sets it to 0, and so the last failure goes to A again although it came from A.
    const Step steps[] = {
        {"B", AdState::Error, "A", 1},     {"A", AdState::NoAD, "B", 2}, {"B", AdState::Miss_Channel, "", 2},
        {"A", AdState::START_LOAD, "", 2}, {"A", AdState::Close, "", 0}, {"A", AdState::Error, "A", 1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.channel) + " " + std::string(AdStateName(step.state)));
        results.clear();
        // Clears what was recorded but not the manager's retry count, which is meant to carry over
        // from step to step.
        host->calls.clear();
        Answer("get_vit", step.channel, static_cast<int>(step.state));
        const auto resent = host->Requests("openAd");
        if (std::string(step.resentOn).empty()) {
            EXPECT_TRUE(resent.empty());
            EXPECT_EQ(States(), std::vector<AdState>{step.state});
        } else {
            // A retry keeps the placement and changes only the channel, and the listener hears
            // nothing of it.
            ASSERT_EQ(resent.size(), 1u);
            EXPECT_EQ(resent[0]["channel"], step.resentOn);
            EXPECT_EQ(resent[0]["adName"], "get_vit");
            EXPECT_TRUE(results.empty()) << "a retried failure is not passed on";
        }
        EXPECT_EQ(ADManager::RetryCount(AdType::VIDEO), step.countAfter);
    }
}

TEST_F(ADManagerTest, ARetryTargetThatNeverShowsThePlacementPassesTheFailureOn) {
    auto config = test::Strategy({{"A", 5}, {"B", 1}});
    // Sets the ratio for the first channel, A, so that the first retry has a target which never
    // shows get_vit.
    config["data"][0]["GameAd"]["get_vit"]["ratio"] = 0;
    ADStrategy::InitConfig(config);
    Answer("get_vit", "B", static_cast<int>(AdState::Error));
    EXPECT_EQ(States(), std::vector<AdState>{AdState::Error});
    EXPECT_EQ(ADManager::RetryCount(AdType::VIDEO), 1) << "the counter still advances";
    // The count is now 1, so this failure goes on to B. Had the count stood still, every retry
    // would have stopped at A and B would never be reached.
    Answer("get_vit", "B", static_cast<int>(AdState::Error));
    ASSERT_EQ(host->Requests("openAd").size(), 1u);
    EXPECT_EQ(host->Requests("openAd")[0]["channel"], "B");
}

// A failed preload goes out again as loadAd, with justCache set. Sent as openAd it would put an ad
// on screen that nobody asked for.
TEST_F(ADManagerTest, PreloadFailuresAreRetriedAsLoads) {
    Answer("get_vit", "A", static_cast<int>(AdState::NoAD), "VIDEO", true);
    ASSERT_EQ(host->Requests("loadAd").size(), 1u);
    EXPECT_EQ(host->Requests("loadAd")[0]["justCache"], 1);
    EXPECT_TRUE(host->Requests("openAd").empty());
}

TEST_F(ADManagerTest, APreloadedChannelServesTheNextOpenOfItsType) {
    // A outranks C so far that a request on C points to the preloaded slot, not to the ordinary
    // pick.
    ADStrategy::InitConfig(
        test::Strategy({{"A", 1000}, {"C", 1}}, {{"level_win", "INTERSTITIALVIDEO"}, {"get_vit", "VIDEO"}}));
    // A Ready with justCache set fills a slot for its type and also reaches the listener, which is
    // why the results are cleared below.
    Answer("level_win", "C", static_cast<int>(AdState::Ready), "INTERSTITIALVIDEO", true);
    EXPECT_EQ(ADManager::CachedCount("INTERSTITIALVIDEO"), 1u);
    results.clear();

    // With a slot filled, the manager answers Ready by itself, marked as a preload, and asks the
    // host for nothing.
    ADManager::LoadAd("level_win");
    EXPECT_TRUE(host->Requests("loadAd").empty()) << "one preload per type is enough";
    ASSERT_EQ(States(), std::vector<AdState>{AdState::Ready});
    EXPECT_TRUE(results[0].justCache);
    results.clear();

    ADManager::OpenAd("get_vit");
    ASSERT_EQ(host->Requests("openAd").size(), 1u);
    EXPECT_EQ(host->Requests("openAd")[0]["channel"], "A")
        << "a VIDEO does not take an INTERSTITIALVIDEO slot";
    // Takes the slot: the request goes to C, the listener gets a Ready that is not marked as a
    // preload, and the slot is empty afterwards. The get_vit open before it added no result, so
    // this Ready stands alone.
    ADManager::OpenAd("level_win");
    ASSERT_EQ(host->Requests("openAd").size(), 2u);
    EXPECT_EQ(host->Requests("openAd")[1]["channel"], "C");
    ASSERT_EQ(States(), std::vector<AdState>{AdState::Ready});
    EXPECT_FALSE(results[0].justCache);
    EXPECT_EQ(ADManager::CachedCount("INTERSTITIALVIDEO"), 0u);
}

TEST_F(ADManagerTest, ResultMessagesDecodeOrBecomeErrors) {
    struct Case {
        const char* what;
        std::string message;
        AdState state;
        AdType type;
        const char* name;
        bool justCache;
        // The one field that can survive a message which is otherwise refused: the unknown type
        // case still gives 7.
        int errorCode;
    };
    // Numbers may come as text, so "4" gives INTERSTITIALVIDEO, "11" gives EXPOSE and "False"
    // gives false. One bad field spoils the whole message: the name becomes "none" even where it
    // could be read. 6E666 is well-formed JSON but too large for a double, and must end as an
    // error result like the rest.
    const Case cases[] = {
        {"whole",
         R"({"type":"BANNER","name":"banner","channel":"A","code":9,"justCache":true,"errorCode":3,"msg":"m"})",
         AdState::Show, AdType::BANNER, "banner", true, 3},
        {"numbers as text",
         R"({"type":"4","name":"level_win","channel":"A","code":"11","justCache":"False"})", AdState::EXPOSE,
         AdType::INTERSTITIALVIDEO, "level_win", false, 0},
        {"no name", R"({"type":"VIDEO","channel":"A","code":4})", AdState::Error, AdType::UNKNOW, "none",
         false, 0},
        {"unknown type", R"({"type":"POSTER","name":"x","channel":"A","code":4,"errorCode":7})",
         AdState::Error, AdType::UNKNOW, "none", false, 7},
        {"code not a number", R"({"type":"VIDEO","name":"x","channel":"A","code":"four"})", AdState::Error,
         AdType::UNKNOW, "none", false, 0},
        {"code out of range", R"({"type":"VIDEO","name":"x","channel":"A","code":99})", AdState::Error,
         AdType::UNKNOW, "none", false, 0},
        {"justCache a number", R"({"type":"VIDEO","name":"x","channel":"A","code":4,"justCache":1})",
         AdState::Error, AdType::UNKNOW, "none", false, 0},
        {"name an object", R"({"type":"VIDEO","name":{"a":1},"channel":"A","code":4})", AdState::Error,
         AdType::UNKNOW, "none", false, 0},
        {"a number out of range", R"({"type":"VIDEO","name":"x","channel":"A","code":6E666})", AdState::Error,
         AdType::UNKNOW, "none", false, 0},
        {"not JSON", "closed!", AdState::Error, AdType::UNKNOW, "none", false, 0},
        {"an array", "[1,2]", AdState::Error, AdType::UNKNOW, "none", false, 0},
        {"cut short", R"({"type":"VIDEO","name":"get_v)", AdState::Error, AdType::UNKNOW, "none", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        const AdResult result = ADManager::DecodeResult(c.message, &error);
        EXPECT_EQ(result.state, c.state);
        EXPECT_EQ(result.type, c.type);
        EXPECT_EQ(result.adName, c.name);
        EXPECT_EQ(result.justCache, c.justCache);
        EXPECT_EQ(result.errorCode, c.errorCode);
        // Error text is expected exactly when the state is Error. This works because no message in
        // the table is a well-formed report of an Error.
        EXPECT_EQ(error.empty(), c.state != AdState::Error);
        if (!error.empty()) {
            // rfind with position 0 tests whether the text starts with the prefix.
            EXPECT_EQ(error.rfind("parse ad result error: ", 0), 0u) << error;
        }
    }
}

TEST_F(ADManagerTest, EveryStateReachesTheListenerAndOnlyFailuresRetry) {
    // Takes Unknow as the highest value; a state placed after it would not be covered.
    for (int code = 0; code <= static_cast<int>(AdState::Unknow); ++code) {
        const auto state = static_cast<AdState>(code);
        SCOPED_TRACE(std::string(AdStateName(state)));
        // The retry count must start at zero for each state. With a single channel there is one
        // retry in a run, so a count left from Error would make NoAD go to the listener instead.
        ADManager::ResetForTests();
        ADManager::Instance();
        // In a test body this points to the class that TEST_F derives, so the cast gives the
        // object the same class as the member function.
        ADManager::SetListener(
            ADManager::Listener(static_cast<ADManagerTest*>(this), &ADManagerTest::OnResult));
        ADStrategy::InitConfig(test::Strategy({{"A", 1}}));
        results.clear();
        host->calls.clear();
        Answer("banner", "A", code, "BANNER");
        const bool failure =
            state == AdState::Error || state == AdState::NoAD || state == AdState::Miss_Channel;
        EXPECT_EQ(host->Requests("openAd").size(), failure ? 1u : 0u);
        // A failure is either sent again or passed on, not both, so with a retry left the listener
        // gets nothing.
        EXPECT_EQ(States(), failure ? std::vector<AdState>{} : std::vector<AdState>{state});
    }
}

// The reward needs both a success and a Close, in either order. When the Close comes first, the
// late Complete makes the manager send a second Close, and that one is rewarded. Once spent, a
// view gives nothing more, even if the host tells the whole of it twice.
TEST_F(ADManagerTest, OneRewardPerCompletedViewWhateverTheOrder) {
    struct Case {
        const char* what;
        std::vector<AdState> sequence;
        int rewards;
    };
    const Case cases[] = {
        {"complete then close", {AdState::Show, AdState::Complete, AdState::Close}, 1},
        {"close then complete", {AdState::Show, AdState::Close, AdState::Complete}, 1},
        {"success then close", {AdState::Success, AdState::Close}, 1},
        {"complete, close, close again", {AdState::Complete, AdState::Close, AdState::Close}, 1},
        {"complete twice, then close", {AdState::Complete, AdState::Complete, AdState::Close}, 1},
        {"the whole view told twice",
         {AdState::Complete, AdState::Close, AdState::Complete, AdState::Close},
         1},
        {"close, complete, close", {AdState::Close, AdState::Complete, AdState::Close}, 1},
        {"closed early", {AdState::Show, AdState::Close}, 0},
        {"failed", {AdState::NoAD, AdState::NoAD, AdState::NoAD}, 0},
        {"failed, then closed", {AdState::Error, AdState::Error, AdState::Error, AdState::Close}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rewards = 0;
        results.clear();
        // Opens a new view for each case, so a reward spent in the case before does not block this
        // one.
        ADManager::OpenAd("get_vit");
        for (const AdState state : c.sequence) {
            Answer("get_vit", "A", static_cast<int>(state));
        }
        EXPECT_EQ(rewards, c.rewards);
        EXPECT_FALSE(ADManager::IsVideoAdSuccess("get_vit")) << "a handed-on reward is spent";
    }
}

TEST_F(ADManagerTest, ARewardAfterItsCloseCountsOnlyWithinTheGrace) {
    struct Case {
        // Seconds between the Close and the Complete.
        double lateBy;
        int rewards;
        std::vector<AdState> states;
    };
    // Frames run at sixty a second, so seconds times 60 gives the number to step.
    const int graceFrames = static_cast<int>(ADManager::REWARD_GRACE_SECONDS * 60);
    // At 0.5 s, which is 30 frames, the Complete is in time and a second Close follows it with the
    // reward. At 0.2 s past the grace the Complete is still passed on, but no Close follows and
    // nothing is rewarded.
    for (const Case& c :
         {Case{0.5, 1, {AdState::Close, AdState::Complete, AdState::Close}},
          Case{ADManager::REWARD_GRACE_SECONDS + 0.2, 0, {AdState::Close, AdState::Complete}}}) {
        SCOPED_TRACE("late by " + std::to_string(c.lateBy));
        rewards = 0;
        results.clear();
        ADManager::OpenAd("get_vit");
        Answer("get_vit", "A", static_cast<int>(AdState::Close));
        EXPECT_EQ(States(), std::vector<AdState>{AdState::Close}) << "the close is not held back";
        Frames(static_cast<int>(c.lateBy * 60));
        Answer("get_vit", "A", static_cast<int>(AdState::Complete));
        EXPECT_EQ(States(), c.states);
        EXPECT_EQ(rewards, c.rewards);
        Answer("get_vit", "A", static_cast<int>(AdState::Close));
        EXPECT_EQ(rewards, c.rewards) << "nor granted again by a later close";
        // Lets the grace of this case run out, so that its last Close cannot pair with anything in
        // the next one.
        Frames(graceFrames);
    }
}

// Reads the flag from outside the listener. Show leaves it unset, Complete sets it for its own
// placement alone, and the next open clears it.
TEST_F(ADManagerTest, VideoSuccessIsPerPlacementAndResetByEachOpen) {
    EXPECT_FALSE(ADManager::IsVideoAdSuccess("skip_level")) << "never opened";
    ADManager::OpenAd("skip_level");
    EXPECT_FALSE(ADManager::IsVideoAdSuccess("skip_level"));
    Answer("skip_level", "A", static_cast<int>(AdState::Show));
    EXPECT_FALSE(ADManager::IsVideoAdSuccess("skip_level"));
    // No Close is sent after this, so the success is not yet spent and can still be read.
    Answer("skip_level", "A", static_cast<int>(AdState::Complete));
    EXPECT_TRUE(ADManager::IsVideoAdSuccess("skip_level"));
    EXPECT_FALSE(ADManager::IsVideoAdSuccess("get_vit"));
    ADManager::OpenAd("skip_level");
    EXPECT_FALSE(ADManager::IsVideoAdSuccess("skip_level")) << "a new open starts unwatched";
}

TEST_F(ADManagerTest, WithoutAListenerResultsAreDroppedWithALine) {
    // A default-made Listener stands for having none.
    ADManager::SetListener(ADManager::Listener());
    // Show is not a failure, so no retry takes it and it goes straight to the missing listener.
    Answer("banner", "A", static_cast<int>(AdState::Show), "BANNER");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "DispatchAdEvent error: callback is null"));
}

} // namespace
} // namespace upright
