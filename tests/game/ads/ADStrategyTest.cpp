// The strategy's channel pick, ratio rolls, retry order and the rules for taking a downloaded copy.
#include "game/ads/ADStrategy.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/core/LogCapture.h"
#include "engine/core/Random.h"
#include "tests/game/ads/AdTestSupport.h"

namespace upright {
namespace {

using test::Strategy;

// Drives the strategy through its static interface: a test loads a document built by Strategy()
// with InitConfig, then asks for channels, rolls, lookups or the retry order. That state is shared
// by the whole process, so the fixture resets it around each test, and the table-driven tests that
// load one document per case reset it again. Random answers are checked as shares over many draws
// or as allowed results over repeated calls.
class ADStrategyTest : public ::testing::Test {
protected:
    void SetUp() override {
        ADStrategy::ResetForTests();
        // A fixed seed repeats the same draws on every run, so a share near its tolerance cannot
        // pass once and fail the next time.
        engine::Random::Seed(20);
    }
    void TearDown() override { ADStrategy::ResetForTests(); }

    // Share of n picks that went to each channel.
    static std::map<std::string, double> PickShares(int n) {
        std::map<std::string, double> shares;
        for (int i = 0; i < n; ++i) {
            // A channel that is never drawn gets no entry, so the size of the map is the number of
            // different channels picked.
            shares[ADStrategy::GetCurChannel()] += 1.0 / n;
        }
        return shares;
    }

    engine::LogCapture log;
};

TEST_F(ADStrategyTest, ChannelsArePickedByWeightWithTheFirstTakingTheZeroDraw) {
    struct Case {
        std::vector<std::pair<std::string, int>> channels;
        std::map<std::string, double> shares;
    };
    // The draw runs from 0 to the sum of the weights inclusive, one value more than the sum. With
    // weights 3 and 1 there are five values: A takes 0 to 3 and B takes 4. With 1, 1 and 2, A
    // takes 0 and 1, B takes 2, and C takes 3 and 4.
    for (const Case& c :
         {Case{{{"A", 3}, {"B", 1}}, {{"A", 4.0 / 5}, {"B", 1.0 / 5}}},
          Case{{{"A", 1}, {"B", 1}, {"C", 2}}, {{"A", 2.0 / 5}, {"B", 1.0 / 5}, {"C", 2.0 / 5}}},
          Case{{{"A", 0}, {"B", -2}, {"C", 5}}, {{"C", 1.0}}}}) {
        SCOPED_TRACE(c.channels.front().first + std::to_string(c.channels.size()));
        ADStrategy::ResetForTests();
        ADStrategy::InitConfig(Strategy(c.channels));
        const auto shares = PickShares(20000);
        ASSERT_EQ(shares.size(), c.shares.size()) << "channels of weight 0 or less are never picked";
        for (const auto& [channel, share] : c.shares) {
            EXPECT_NEAR(shares.at(channel), share, 0.015) << channel;
        }
    }
}

TEST_F(ADStrategyTest, DroppedChannelsDoNotCountAndAreNoRetryTarget) {
    // Without the weights 0 and -1, the channels left weigh 1, 9 and 4; the retry order is by
    // falling weight, not by place in the document.
    ADStrategy::InitConfig(Strategy({{"zero", 0}, {"low", 1}, {"negative", -1}, {"high", 9}, {"mid", 4}}));
    EXPECT_EQ(ADStrategy::ChannelCount(), 3);
    EXPECT_EQ(ADStrategy::ChannelPriority(), (std::vector<std::string>{"high", "mid", "low"}));
    const struct {
        int index;
        const char* channel;
    } cases[] = {{0, "high"}, {1, "mid"}, {2, "low"}, {3, "low"}, {40, "low"}};
    // An index past the end stays on the last channel, so 3 and 40 both give "low".
    for (const auto& c : cases) {
        EXPECT_EQ(ADStrategy::GetFallBackVideoChannel(c.index), c.channel) << "index " << c.index;
    }
}

TEST_F(ADStrategyTest, RatioRollsPassWithRatioPlusOneIn101) {
    struct Case {
        int ratio;
        double share;
    };
    // A roll has 101 values, 0 to 100, and passes up to and including the ratio, so 50 passes on
    // 51 of them. Ratios of 0 or less are the exception: their expected share is 0, not 1 in 101.
    for (const Case& c : {Case{0, 0.0}, Case{-5, 0.0}, Case{100, 1.0}, Case{250, 1.0}, Case{50, 51.0 / 101},
                          Case{1, 2.0 / 101}}) {
        SCOPED_TRACE("ratio " + std::to_string(c.ratio));
        ADStrategy::ResetForTests();
        ADStrategy::InitConfig(Strategy({{"A", 1}}, {{"get_vit", "VIDEO"}}, c.ratio));
        int shown = 0;
        const int n = 20000;
        for (int i = 0; i < n; ++i) {
            shown += ADStrategy::CanShow("A", "get_vit") ? 1 : 0;
        }
        EXPECT_NEAR(static_cast<double>(shown) / n, c.share, 0.012);
        EXPECT_EQ(ADStrategy::IsAdRatioEqualsZero("A", "get_vit"), c.ratio <= 0);
    }
}

TEST_F(ADStrategyTest, AMustShowRequestOnlyGoesWhereTheRatioIsAboveZero) {
    auto config = Strategy({{"A", 5}, {"B", 1}, {"C", 1}});
    config["data"][0]["GameAd"]["get_vit"]["ratio"] = 0;
    config["data"][2]["GameAd"]["get_vit"]["ratio"] = "0";
    ADStrategy::InitConfig(config);
    // By weight alone A would take 6 of the 8 draw values, so 200 picks of B in a row show that a
    // ratio of 0, as number or text, rules a channel out.
    for (int i = 0; i < 200; ++i) {
        ASSERT_EQ(ADStrategy::GetValidChannelByAdName("get_vit"), "B");
    }
    EXPECT_EQ(ADStrategy::GetValidChannelByAdName("no_such_ad"), "") << "a placement no channel lists";
}

TEST_F(ADStrategyTest, LookupsAnswerFromThePickedChannelsEntries) {
    ADStrategy::InitConfig(
        Strategy({{"A", 1}}, {{"get_vit", "VIDEO"}, {"skip_level", "VIDEO"}, {"banner", "BANNER"}}));
    EXPECT_EQ(ADStrategy::GetAdType("A", "banner"), "BANNER");
    EXPECT_EQ(ADStrategy::GetPosID("A", "skip_level"), "A_skip_level");
    EXPECT_EQ(ADStrategy::FallbackChannel(), "F");
    for (int i = 0; i < 50; ++i) {
        // The argument is a placement name, not a type: the answer is a placement of the same
        // type, so "get_vit" may give "skip_level".
        const std::string picked = ADStrategy::GetRandomCacheAdByType("get_vit");
        ASSERT_TRUE(picked == "get_vit" || picked == "skip_level") << picked << " is not a video";
        ASSERT_EQ(ADStrategy::GetRandomCacheAdByType("banner"), "banner");
    }
    EXPECT_THROW(ADStrategy::GetAdType("A", "no_such_ad"), std::out_of_range);
    EXPECT_THROW(ADStrategy::GetAdType("Z", "banner"), std::out_of_range);
}

TEST_F(ADStrategyTest, AnEmptyDataChangesOnlyTheFallback) {
    ADStrategy::InitConfig(Strategy({{"A", 1}}));
    ADStrategy::InitConfig({{"fallback", "X"}, {"data", nlohmann::ordered_json::array()}});
    EXPECT_EQ(ADStrategy::FallbackChannel(), "X");
    EXPECT_EQ(ADStrategy::ChannelCount(), 1);
    EXPECT_EQ(ADStrategy::GetCurChannel(), "A");
}

TEST_F(ADStrategyTest, BadEntriesAreSkippedAndTheRestLoads) {
    // The four error lines come from a missing GameAd, a weight that is text, a missing type and
    // the repeated name "good".
    auto config = Strategy({{"good", 2}, {"noGameAd", 3}, {"badWeight", 1}, {"noType", 1}, {"good", 1}});
    config["data"][1].erase("GameAd");
    config["data"][2]["weight"] = "heavy";
    config["data"][3]["GameAd"]["get_vit"].erase("type");
    ADStrategy::InitConfig(config);
    EXPECT_EQ(ADStrategy::ChannelPriority(), std::vector<std::string>{"good"});
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 4) << "one line per skipped entry";

    ADStrategy::InitConfig({{"data", {{"channel", "A"}}}}); // "data" an object: nothing usable
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ad config format error"));
    EXPECT_EQ(ADStrategy::ChannelPriority(), std::vector<std::string>{"good"}) << "the channels before stay";
}

TEST_F(ADStrategyTest, ADownloadedCopyIsTakenOnlyForThisVersionOrLater) {
    struct Case {
        const char* what;
        std::string body;
        bool taken;
        const char* logged;
    };
    auto download = [](const std::string& maxVersion) {
        auto config = Strategy({{"net", 1}});
        config["maxVersion"] = maxVersion;
        return config.dump();
    };
    auto unversioned = Strategy({{"net", 1}});
    unversioned.erase("maxVersion");
    const std::string withoutVersion = unversioned.dump();
    // Refusals come at two stages, told apart by their log lines: the body cannot be read, or its
    // version is too old or no number. The cut at 40 characters falls inside the key "data", after
    // a complete maxVersion, so a good version alone does not get a copy taken.
    const Case cases[] = {
        {"the same version", download("1.0.0"), true, "network strategy data: {"},
        {"the same number written otherwise", download("1.00.000"), true, "network strategy data: {"},
        {"a later version", download("2.3.1"), true, "network strategy data: {"},
        {"an older version", download("0.9.9"), false, "strategy config version  = 0.9.9"},
        {"no maxVersion", withoutVersion, false, "parse config error: "},
        {"not JSON", "<html>busy</html>", false, "parse config error: "},
        {"cut short", download("1.0.0").substr(0, 40), false, "parse config error: "},
        {"a version that is no number", download("one"), false, "strategy config version  = one"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ADStrategy::ResetForTests();
        log.Clear();
        // The shipped channel is what a refused download must leave in place; with one channel
        // loaded, the pick involves no chance.
        ADStrategy::InitConfig(Strategy({{"shipped", 1}}));
        ADStrategy::OnDownloaded(c.body);
        EXPECT_EQ(ADStrategy::GetCurChannel(), c.taken ? "net" : "shipped");
        EXPECT_EQ(log.Count(engine::LogLevel::Info, c.logged) + log.Count(engine::LogLevel::Error, c.logged),
                  1);
    }
}

} // namespace
} // namespace upright
