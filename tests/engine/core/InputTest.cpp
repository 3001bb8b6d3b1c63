#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Input.h"

namespace engine {
namespace {

class Inputs : public ::testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }

    // The phases of finger 0 seen over frames, each frame fed its events after BeginFrame.
    std::vector<TouchPhase> Play(const std::vector<std::vector<TouchPhase>>& frames) {
        std::vector<TouchPhase> seen;
        for (const auto& events : frames) {
            Input::BeginFrame();
            for (TouchPhase phase : events) {
                Input::FeedTouch(0, phase, {10, 20});
            }
            if (Input::TouchCount() > 0) {
                seen.push_back(Input::GetTouch(0).phase);
            }
        }
        return seen;
    }
};

using P = TouchPhase;

TEST_F(Inputs, TouchPhasesAcrossFrames) {
    struct Case {
        std::vector<std::vector<P>> frames;
        std::vector<P> seen;
    };
    const std::vector<Case> cases = {
        {{{P::Began}, {}, {P::Moved}, {P::Ended}, {}}, {P::Began, P::Stationary, P::Moved, P::Ended}},
        {{{P::Began, P::Moved}, {P::Moved, P::Ended}, {}}, {P::Began, P::Ended}},
        // A quick tap inside one frame still shows its beginning, and ends on the next frame.
        {{{P::Began, P::Ended}, {}, {}}, {P::Began, P::Ended}},
        {{{P::Began, P::Moved, P::Canceled}, {}, {}}, {P::Began, P::Canceled}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        Input::Reset();
        EXPECT_EQ(Play(cases[i].frames), cases[i].seen) << "case " << i;
    }
}

TEST_F(Inputs, KeyAndButtonEdgesLastOneFrame) {
    Input::BeginFrame();
    Input::FeedKey(Key::Space, true);
    Input::FeedKey(Key::Space, false); // pressed and released within one frame
    Input::FeedMouseButton(0, true);
    EXPECT_TRUE(Input::GetKeyDown(Key::Space));
    EXPECT_TRUE(Input::GetKeyUp(Key::Space));
    EXPECT_FALSE(Input::GetKey(Key::Space));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    Input::BeginFrame();
    Input::FeedMouseButton(0, true); // a repeated down is no new edge
    EXPECT_FALSE(Input::GetKeyDown(Key::Space));
    EXPECT_FALSE(Input::GetKeyUp(Key::Space));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
}

TEST_F(Inputs, AnyKeyCoversHeldKeysAndTheFramesOfTheirEdges) {
    struct Frame {
        std::vector<std::pair<Key, bool>> feed;
        bool any;
    };
    const std::vector<Frame> frames = {
        {{}, false},
        {{{Key::Left, true}}, true},
        {{}, true},                   // held
        {{{Key::Left, false}}, true}, // its release shows this frame
        {{}, false},
        {{{Key::Return, true}, {Key::Return, false}}, true}, // a press within one frame
        {{}, false},
    };
    for (std::size_t i = 0; i < frames.size(); ++i) {
        Input::BeginFrame();
        for (const auto& [key, down] : frames[i].feed) {
            Input::FeedKey(key, down);
        }
        EXPECT_EQ(Input::AnyKey(), frames[i].any) << "frame " << i;
    }
}

} // namespace
} // namespace engine
