#pragma once
// A fresh runtime on a virtual clock with a log capture, for tests of anything that lives in a scene.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Clock.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Runtime.h"

namespace engine::test {

class RuntimeFixture : public ::testing::Test {
protected:
    static constexpr double FRAME = 1.0 / 60.0;

    RuntimeFixture() : runtime(std::make_unique<VirtualClock>(1'700'000'000'000)) {}

    // Objects die while the test's own members (journals, counters) still exist.
    void TearDown() override { runtime.GetScene().DestroyAll(); }

    // Runs n frames of 1/60 s each.
    void Frames(int n, double seconds = FRAME) {
        for (int i = 0; i < n; ++i) {
            runtime.Step(seconds);
        }
    }

    LogCapture log;
    Runtime runtime;
};

} // namespace engine::test
