/*
 * Checks that log messages reach the registered sinks with their level, that file sinks keep the
 * lines logged while they were attached, and that the layer table answers name lookups and a
 * symmetric collision matrix. The log tests write into a temporary folder and read the file back
 * once the sink's scope has closed. The layer table is static state shared by the whole process,
 * so its test resets it at both ends.
 */
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/core/Layers.h"
#include "engine/core/LogCapture.h"
#include "tests/support/TestSupport.h"

namespace engine {
namespace {

TEST(Log, SinksReceiveLevelledLinesAndFileSinkKeepsThem) {
    test::TempDir dir;
    const std::string path = (dir.Path() / "game.log").string();
    LogCapture capture;
    {
        FileLogSink file(path);
        ASSERT_TRUE(file.IsOpen());
        Log::AddSink(&file);
        Log::Info("booted");
        Log::Warning("slow frame");
        Log::Error("bad row");
        Log::Exception(std::runtime_error("boom"));
        // The log was given a raw pointer, so the sink is detached before it goes out of scope.
        Log::RemoveSink(&file);
        Log::Info("not in the file");
    }
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "[info] booted\n[warning] slow frame\n[error] bad row\n[exception] boom\n");
    EXPECT_EQ(capture.Errors(), (std::vector<std::string>{"bad row", "boom"}));
    // The capture outlives the file sink, so it counts both "booted" and "not in the file".
    EXPECT_EQ(capture.Count(LogLevel::Info), 2);
}

TEST(Log, ScopedLogFileKeepsTheLinesOfItsLifetimeOnly) {
    test::TempDir dir;
    const std::string path = (dir.Path() / "run.log").string();
    Log::Info("before");
    {
        const ScopedLogFile logFile(path);
        Log::Info("during");
        const ScopedLogFile none("");
    }
    Log::Info("after");
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "[info] during\n") << "only the lines logged while it lived";
}

TEST(Layers, NamesAndCollisionMatrix) {
    Layers::Reset();
    EXPECT_EQ(Layers::NameToLayer("Ground"), Layers::GROUND);
    EXPECT_EQ(Layers::NameToLayer("IgnoreCollision"), Layers::IGNORE_COLLISION);
    EXPECT_EQ(Layers::NameToLayer("Nope"), -1);
    EXPECT_EQ(Layers::LayerToName(Layers::UI), "UI");
    EXPECT_TRUE(Layers::Collides(Layers::DEFAULT, Layers::GROUND));
    EXPECT_FALSE(Layers::Collides(Layers::IGNORE_COLLISION, Layers::GROUND));
    EXPECT_FALSE(Layers::Collides(Layers::IGNORE_COLLISION, Layers::IGNORE_COLLISION));
    // Even an explicit request cannot make IgnoreCollision collide.
    Layers::SetCollision(Layers::IGNORE_COLLISION, Layers::DEFAULT, true);
    // Asked with the layers swapped, because one setting covers both orders of a pair.
    EXPECT_FALSE(Layers::Collides(Layers::DEFAULT, Layers::IGNORE_COLLISION));
    Layers::SetCollision(Layers::PLAYER, Layers::CHARACTER, false);
    EXPECT_FALSE(Layers::Collides(Layers::CHARACTER, Layers::PLAYER));
    // Default is bit 0 and Ground is bit 8, so the mask is 1 + 256 = 257.
    EXPECT_EQ(Layers::Mask({"Default", "Ground"}), (1u << 0) | (1u << 8));
    Layers::Reset();
    EXPECT_TRUE(Layers::Collides(Layers::CHARACTER, Layers::PLAYER));
}

} // namespace
} // namespace engine
