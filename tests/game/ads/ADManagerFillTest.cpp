// The ad seam answers as an unfilled network by default, and as a filled one whose videos are watched
// to the end when asked: after the set delay of real time, banners still unfilled.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Time.h"
#include "game/ads/ADManager.h"
#include "tests/support/RuntimeFixture.h"

namespace upright {
namespace {

class AdFill : public engine::test::RuntimeFixture {
protected:
    void SetUp() override {
        ADManager::ResetForTests();
        ADManager::Instance();
        ADManager::SetListener(ADManager::Listener(this, &AdFill::OnResult));
    }
    void TearDown() override {
        ADManager::ResetForTests();
        RuntimeFixture::TearDown();
    }
    void OnResult(const AdResult& result) { results.push_back(result); }

    std::vector<AdResult> results;
};

TEST_F(AdFill, UnfilledAnswersNoAdOnTheNextFrame) {
    ADManager::OpenAd("continue_free_reward");
    EXPECT_TRUE(results.empty()) << "never inside the call";
    Frames(1);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].state, AdState::NoAD);
    EXPECT_FALSE(ADManager::IsVideoAdSuccess("continue_free_reward"));
}

TEST_F(AdFill, FilledVideosCloseWatchedAfterTheDelayEvenWhilePaused) {
    ADManager::SetSimulatedFill(true, 1.5f);
    engine::Time::SetTimeScale(0); // the game pauses behind a video; real time goes on
    ADManager::OpenAd("continue_free_reward");
    ADManager::OpenAd("banner");
    Frames(1);
    ASSERT_EQ(results.size(), 1u) << "the banner stays unfilled and answers at once";
    EXPECT_EQ(results[0].adName, "banner");
    EXPECT_EQ(results[0].state, AdState::NoAD);
    Frames(80); // 1.33 s
    EXPECT_EQ(results.size(), 1u) << "the video is still playing";
    Frames(12);
    engine::Time::SetTimeScale(1);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[1].adName, "continue_free_reward");
    EXPECT_EQ(results[1].state, AdState::Close);
    EXPECT_TRUE(ADManager::IsVideoAdSuccess("continue_free_reward"));
    EXPECT_FALSE(ADManager::IsVideoAdSuccess("banner"));
}

} // namespace
} // namespace upright
