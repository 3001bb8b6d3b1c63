// The engine's one guard around callbacks: whatever a callback throws, standard or not, is logged with where
// it came from, and the frame goes on.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "engine/anim/Tween.h"
#include "engine/anim/TweenManager.h"
#include "engine/core/Guarded.h"
#include "engine/core/LogCapture.h"
#include "engine/core/TimerScheduler.h"
#include "tests/engine/ui/UIFixture.h"

namespace engine {
namespace {

// Not derived from std::exception and without text. The test matches only the end of its logged
// name, because the enclosing namespaces may be spelled out before it.
struct Oddity {};

TEST(Guarded, LogsWhateverIsThrownWithWhereItCameFrom) {
    struct Case {
        const char* name;
        std::function<void()> call;
        const char* logged;
    };
    // The logged text is matched as a substring. An int is reported by its type alone, while a
    // thrown C string or std::string also has its text appended after the type.
    const Case cases[] = {
        {"std::exception", [] { throw std::runtime_error("boom"); }, "a hook: boom"},
        {"int", [] { throw 42; }, "a hook: a non-standard exception (int)"},
        {"text", [] { throw "out of glue"; }, "a hook: a non-standard exception (const char*): out of glue"},
        {"string", [] { throw std::string("no bottle"); },
         "a hook: a non-standard exception (std::string): no bottle"},
        {"class", [] { throw Oddity{}; }, "Oddity)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Captured anew for each case, so the count of exactly one belongs to this throw.
        LogCapture log;
        EXPECT_FALSE(Guarded("a hook", c.call)) << "a call that threw reports it";
        ASSERT_EQ(log.Count(LogLevel::Exception), 1);
        EXPECT_TRUE(log.Contains(LogLevel::Exception, c.logged)) << log.Texts(LogLevel::Exception).front();
    }
}

TEST(Guarded, BuildsTheDescriptionOnlyWhenTheCallThrows) {
    LogCapture log;
    int built = 0;
    // The description may be a callable instead of a text; this one counts how often it is asked
    // for.
    const auto where = [&] {
        ++built;
        return std::string("Spinner.Update");
    };
    bool ran = false;
    EXPECT_TRUE(Guarded(where, [&] { ran = true; }));
    EXPECT_TRUE(ran);
    EXPECT_EQ(built, 0) << "a call that returns builds no text";
    EXPECT_TRUE(log.Lines().empty());

    // The first throwing call raises the count from 0 to 1, and the built text becomes the prefix
    // of the logged line.
    EXPECT_FALSE(Guarded(where, [] { throw 7; }));
    EXPECT_EQ(built, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "Spinner.Update: a non-standard exception (int)"));
}

TEST(Guarded, ADescriptionThatFailsStillLogsWhatTheCallThrew) {
    LogCapture log;
    // The return type is written out because a body that only throws would be deduced as void.
    const auto where = []() -> std::string { throw std::runtime_error("no name"); };
    // The description's own exception must not hide the call's: the log falls back to "a guarded
    // call" and keeps the original message.
    EXPECT_FALSE(Guarded(where, [] { throw std::runtime_error("the real failure"); }));
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "a guarded call: the real failure"));
}

// Counts the late-frame hooks it gets: the last stage of a frame before rendering.
class LateCounter : public Component {
public:
    void LateUpdate() override { ++frames; }
    int frames = 0;
};

// A click handler that throws a value no std::exception catch would see.
class ThrowingClick : public Component, public IPointerClickHandler {
public:
    void OnPointerClick(PointerEventData&) override { throw 42; }
};

class Callbacks : public test::UIFixture {
protected:
    void SetUp() override {
        UseModule();
        counter = &GameObject::Create("Counter").AddComponent<LateCounter>();
    }
    // Built after the UIFixture base and destroyed before it, so the inherited runtime is there
    // for the manager's whole life.
    TweenManager tweens{runtime};
    // Set in SetUp. Its count shows whether frames got as far as LateUpdate after something threw
    // earlier in them.
    LateCounter* counter = nullptr;
};

TEST_F(Callbacks, ANonStandardThrowFromAClickHandlerSkipsNoOtherHandler) {
    GameObject& button = Node("btnStart", {0, 0}, {200, 100});
    button.AddComponent<Image>();
    // Added before the recorder, so the throw comes first and the recorder's entry proves that
    // dispatch went on.
    button.AddComponent<ThrowingClick>();
    button.AddComponent<test::EventRecorder>(journal);
    // Only the difference is checked, so frames run before the click do not matter.
    const int before = counter->frames;
    Click({540, 960});
    EXPECT_EQ(journal.back(), "btnStart:click") << "the handler after the failing one still hears the click";
    EXPECT_EQ(counter->frames, before + 2) << "both frames of the click ran to their end";
    EXPECT_TRUE(log.Contains(LogLevel::Exception,
                             "a UI event handler on \"btnStart\": a non-standard exception (int)"));
}

TEST_F(Callbacks, ANonStandardThrowFromATweenCallbackStopsNeitherOtherTweensNorTheFrame) {
    float a = 0;
    float b = 0;
    bool otherCompleted = false;
    // The failing tween is created first and has the same range and duration as the second, so
    // both are due to complete together.
    Tween::To([&] { return a; }, [&](float v) { a = v; }, 1.0f, 0.1f).OnComplete([] { throw 42; });
    Tween::To([&] { return b; }, [&](float v) { b = v; }, 1.0f, 0.1f).OnComplete([&] {
        otherCompleted = true;
    });
    // Ten frames are enough for both tweens of 0.1 seconds to finish.
    Frames(10);
    EXPECT_TRUE(otherCompleted);
    EXPECT_FLOAT_EQ(a, 1.0f) << "the failing tween still reached its end";
    EXPECT_EQ(counter->frames, 10);
    // A single entry also shows that the failing callback was not called again in the remaining
    // frames.
    EXPECT_EQ(log.Count(LogLevel::Exception), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "a tween's onComplete: a non-standard exception (int)"));
}

TEST_F(Callbacks, ANonStandardThrowFromATimerOrAComponentIsNamedAndTheFrameGoesOn) {
    class Failing : public Component {
    public:
        // Supplies the type part of the logged "Failing.Update"; the object's name supplies
        // "Wheel".
        std::string_view TypeName() const override { return "Failing"; }
        void Update() override { throw 42; }
    };
    GameObject::Create("Wheel").AddComponent<Failing>();
    bool later = false;
    // Both timers have no delay, so they fall due in the same frame, the throwing one first.
    TimerScheduler::Current().After(0.0f, [] { throw 42; });
    TimerScheduler::Current().After(0.0f, [&] { later = true; });
    // Just one frame, because Failing throws in each Update it gets.
    Frames(1);
    EXPECT_TRUE(later) << "the timer after the failing one still ran";
    // LateUpdate comes after Update, so this count shows the frame got past the component's throw.
    EXPECT_EQ(counter->frames, 1);
    EXPECT_TRUE(
        log.Contains(LogLevel::Exception, "Failing.Update on \"Wheel\": a non-standard exception (int)"));
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "a timer callback: a non-standard exception (int)"));
}

} // namespace
} // namespace engine
