/*
 * Checks a table of named events by recording what happens to its listeners. Delegates built with
 * Callback are added under a string name, TriggerEvent passes them arguments, and the tests
 * compare a shared journal of calls, the listener count and the captured log with what is
 * expected. Signature clashes on add or remove surface as exceptions, whereas mismatched triggers
 * and throwing listeners end up in the log. The later tests need a running scene, because they
 * destroy objects that are still registered. The last one goes through the static facade, whose
 * controller is shared state and not a fixture member.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "game/core/EventController.h"
#include "game/core/EventDispatcher.h"
#include "game/core/EventSignatureError.h"
#include "tests/support/RuntimeFixture.h"
#include "tests/support/SameAddressComponent.h"

namespace upright {

namespace fixture {
struct AdResult {
    std::string adName;
};
} // namespace fixture

namespace {

using fixture::AdResult;

using engine::LogLevel;

// Listener methods of every family, each noting its call in a shared journal.
class Listener {
public:
    Listener(std::vector<std::string>& journal, std::string label)
        : m_Journal(journal), m_Label(std::move(label)) {}
    void OnNone() { m_Journal.push_back(m_Label); }
    void OnOther() { m_Journal.push_back(m_Label + ":other"); }
    void OnInt(int value) { m_Journal.push_back(m_Label + ":" + std::to_string(value)); }
    void OnText(const std::string& text) { m_Journal.push_back(m_Label + ":" + text); }
    void OnAd(const AdResult& result) { m_Journal.push_back(m_Label + ":" + result.adName); }
    // The float is cut to an int before printing, so 2.0f appears in the journal as 2 and not as
    // 2.000000.
    void OnFour(int a, float b, const std::string& c, bool d) {
        m_Journal.push_back(m_Label + ":" + std::to_string(a) + "," + std::to_string(static_cast<int>(b)) +
                            "," + c + "," + (d ? "true" : "false"));
    }
    // Puts the label in the message, so a test can find in the log which listener threw.
    void Fail() { throw std::runtime_error(m_Label + " failed"); }

private:
    // Held by reference so that several listeners write into one sequence and their relative order
    // can be compared. The vector must outlive the listener.
    std::vector<std::string>& m_Journal;
    std::string m_Label;
};

// Each test gets a new table, journal and pair of listeners. The journal is declared before a and
// b because they bind to it on construction, and it is then also destroyed after them.
class EventControllerTest : public ::testing::Test {
protected:
    engine::LogCapture log;
    EventController events;
    std::vector<std::string> journal;
    Listener a{journal, "a"};
    Listener b{journal, "b"};
};

TEST_F(EventControllerTest, CallsListenersInOrderWithTheirArguments) {
    events.AddEventListener("start_free_reward", Callback<const AdResult&>(&a, &Listener::OnAd));
    events.AddEventListener("start_free_reward", Callback<const AdResult&>(&b, &Listener::OnAd));
    events.AddEventListener("four", Callback<int, float, const std::string&, bool>(&a, &Listener::OnFour));
    // The text after the label in the journal comes from adName inside the result, not from the
    // event name, so this proves that the argument arrived.
    events.TriggerEvent("start_free_reward", AdResult{"start_free_reward"});
    events.TriggerEvent("four", 1, 2.0f, "three", true);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"a:start_free_reward", "b:start_free_reward", "a:1,2,three,true"}));
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(EventControllerTest, TriggerWithoutListenersDoesNothing) {
    events.TriggerEvent("GAME_OVER");
    // An argument makes no difference under an unknown name: with no listener there is no
    // signature to compare it with, so not even a mismatch is logged.
    events.TriggerEvent("GAME_OVER", 3);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(EventControllerTest, DuplicatesAndRemovalUseFreshDelegates) {
    events.AddEventListener("GAME_OVER", Callback<>(&a, &Listener::OnNone));
    // This delegate is a separate object from the one above but equal to it, since both bind the
    // same listener and method. It is ignored, so the trigger writes "a" once. OnOther on the same
    // listener differs by method and is added.
    events.AddEventListener("GAME_OVER", Callback<>(&a, &Listener::OnNone));
    events.AddEventListener("GAME_OVER", Callback<>(&a, &Listener::OnOther));
    events.TriggerEvent("GAME_OVER");
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "a:other"}));

    // Removal also goes by equality, so callers need not keep the delegate they registered. Only
    // the OnNone entry goes and OnOther stays.
    events.RemoveEventListener("GAME_OVER", Callback<>(&a, &Listener::OnNone));
    journal.clear();
    events.TriggerEvent("GAME_OVER");
    EXPECT_EQ(journal, (std::vector<std::string>{"a:other"}));

    // Removing what is not there, or under a name nobody uses, is silently nothing.
    events.RemoveEventListener("GAME_OVER", Callback<>(&b, &Listener::OnNone));
    events.RemoveEventListener("NOBODY", Callback<>(&b, &Listener::OnNone));
    EXPECT_EQ(events.ListenerCount("GAME_OVER"), 1u);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(EventControllerTest, TwoArgumentFamiliesMayRegisterTwiceAndRemoveTheLastOccurrence) {
    events.AddEventListener("pair", Callback<int, int>::FromCallable(
                                        [this](int x, int) { journal.push_back(std::to_string(x)); }));
    // One delegate with four arguments is added twice and counted twice, unlike the delegate
    // without arguments in the test before. One removal takes away one entry, so the count goes
    // from 2 to 1 and not to 0.
    const auto same = Callback<int, float, const std::string&, bool>(&a, &Listener::OnFour);
    events.AddEventListener("four", same);
    events.AddEventListener("four", same);
    EXPECT_EQ(events.ListenerCount("four"), 2u);
    events.RemoveEventListener("four", same);
    EXPECT_EQ(events.ListenerCount("four"), 1u);
}

// The name is bound to the signature of its first listener. Each case below then tries another
// signature against that one entry, and the single entry must survive them all.
TEST_F(EventControllerTest, SignatureClashReachesTheCallerAndLeavesTheTableAlone) {
    events.AddEventListener("get_vit", Callback<const AdResult&>(&a, &Listener::OnAd));

    // One clashing call: a label for the failure trace, the call itself, and the full text its
    // exception must carry.
    struct Case {
        const char* what;
        std::function<void()> call;
        std::string message;
    };
    // The texts are compared whole, so wording and type spelling both count. A const reference is
    // printed as the bare type, so const AdResult& becomes AdResult. Adding prints short type
    // names, while removing prints them with their namespaces.
    const std::vector<Case> cases{
        {"add of no arguments",
         [&] { events.AddEventListener("get_vit", Callback<>(&b, &Listener::OnNone)); },
         "Try to add not correct event get_vit. Current type is Callback<AdResult>, adding type is "
         "Callback."},
        {"add of another argument type",
         [&] { events.AddEventListener("get_vit", Callback<int>(&b, &Listener::OnInt)); },
         "Try to add not correct event get_vit. Current type is Callback<AdResult>, adding type is "
         "Callback<int>."},
        {"add of an engine pointer",
         [&] {
             events.AddEventListener("get_vit",
                                     Callback<engine::GameObject*>::FromCallable([](engine::GameObject*) {}));
         },
         "Try to add not correct event get_vit. Current type is Callback<AdResult>, adding type is "
         "Callback<GameObject*>."},
        {"remove of another argument type",
         [&] { events.RemoveEventListener("get_vit", Callback<const std::string&>(&a, &Listener::OnText)); },
         "Remove listener get_vit\" failed, Current type is upright::Callback<upright::fixture::AdResult>, "
         "adding type is "
         "upright::Callback<std::string>."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The exception is caught by hand because its message is checked as well as its type. A
        // call that returns normally reaches ADD_FAILURE, and an exception of another type leaves
        // the loop and fails the test.
        try {
            c.call();
            ADD_FAILURE() << "no error";
        } catch (const EventSignatureError& error) {
            // The expected side is a std::string, so this compares characters and not pointers.
            EXPECT_EQ(error.what(), c.message);
        }
        // Checked after each case, since all cases share the table and a leftover from one would
        // distort the next.
        EXPECT_EQ(events.ListenerCount("get_vit"), 1u);
    }
    // The original listener must still be callable after the failed attempts, not merely counted.
    events.TriggerEvent("get_vit", AdResult{"x"});
    EXPECT_EQ(journal, (std::vector<std::string>{"a:x"}));
}

TEST_F(EventControllerTest, AFreedNameTakesAnotherSignature) {
    events.AddEventListener("banner", Callback<int>(&a, &Listener::OnInt));
    // Taking away the last listener frees the name itself, and with it the bound signature. If an
    // empty entry stayed behind, the string listener below would clash with Callback<int>.
    events.RemoveEventListener("banner", Callback<int>(&a, &Listener::OnInt));
    EXPECT_FALSE(events.HasEvent("banner"));
    EXPECT_NO_THROW(events.AddEventListener("banner", Callback<const std::string&>(&a, &Listener::OnText)));
    // A string literal is passed, yet the listener taking const std::string& is matched, so the
    // trigger treats the literal as a std::string.
    events.TriggerEvent("banner", "shown");
    EXPECT_EQ(journal, (std::vector<std::string>{"a:shown"}));
}

TEST_F(EventControllerTest, MismatchedTriggerLogsOncePerListenerAndCallsNone) {
    events.AddEventListener("level_win", Callback<const AdResult&>(&a, &Listener::OnAd));
    events.AddEventListener("level_win", Callback<const AdResult&>(&b, &Listener::OnAd));
    // Round 0 sends no argument and round 1 an int, and neither fits const AdResult&. With two
    // listeners each round logs two errors. The log is cleared first, otherwise the second round
    // would count 4.
    for (int round = 0; round < 2; ++round) {
        log.Clear();
        if (round == 0) {
            events.TriggerEvent("level_win");
        } else {
            events.TriggerEvent("level_win", 5);
        }
        EXPECT_EQ(
            log.Count(LogLevel::Error, "TriggerEvent level_win error: types of parameters are not match."),
            2);
    }
    EXPECT_TRUE(journal.empty());
}

TEST_F(EventControllerTest, AFailingListenerIsLoggedAndTheOthersRun) {
    // The throwing listener is registered first, so "b" in the journal shows that the walk went on
    // after the exception.
    events.AddEventListener("EVENT_LEVEL_WIN", Callback<>(&a, &Listener::Fail));
    events.AddEventListener("EVENT_LEVEL_WIN", Callback<>(&b, &Listener::OnNone));
    EXPECT_NO_THROW(events.TriggerEvent("EVENT_LEVEL_WIN"));
    EXPECT_EQ(journal, (std::vector<std::string>{"b"}));
    EXPECT_EQ(log.Count(LogLevel::Exception), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "a failed"));
}

TEST_F(EventControllerTest, AListenerThrowingANonStandardValueIsNamedAndTheOthersRun) {
    // An int has no what() to log, so the message names the thrown type instead. This needs its
    // own handling, as a handler for std::exception would not catch it.
    events.AddEventListener("EVENT_LEVEL_WIN", Callback<>::FromCallable([] { throw 42; }));
    events.AddEventListener("EVENT_LEVEL_WIN", Callback<>(&b, &Listener::OnNone));
    EXPECT_NO_THROW(events.TriggerEvent("EVENT_LEVEL_WIN"));
    EXPECT_EQ(journal, (std::vector<std::string>{"b"}));
    EXPECT_TRUE(log.Contains(LogLevel::Exception,
                             "TriggerEvent EVENT_LEVEL_WIN: a listener: a non-standard exception (int)"));
}

TEST_F(EventControllerTest, DispatchWalksACopy) {
    // The first listener adds c, removes b and triggers another event: b still runs in this dispatch, c
    // only in the next, and the nested trigger runs to completion inside the first.
    Listener c{journal, "c"};
    events.AddEventListener("nested", Callback<>(&c, &Listener::OnOther));
    // This runs again in the second dispatch, where c is already registered and b already gone.
    // Both changes then have no effect, and the listeners remain this one and c.
    events.AddEventListener("E", Callback<>::FromCallable([&] {
                                journal.push_back("first");
                                events.AddEventListener("E", Callback<>(&c, &Listener::OnNone));
                                events.RemoveEventListener("E", Callback<>(&b, &Listener::OnNone));
                                events.TriggerEvent("nested");
                            }));
    // Added after the lambda so that b is still waiting when the lambda removes it. Were b first,
    // it would have run already and the test would show nothing about the copy.
    events.AddEventListener("E", Callback<>(&b, &Listener::OnNone));
    events.TriggerEvent("E");
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "c:other", "b"}));
    journal.clear();
    events.TriggerEvent("E");
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "c:other", "c"}));
}

// A component listener whose object dies without unregistering is dropped, not called.
class Watcher : public engine::Component {
public:
    void OnGameOver() { ++calls; }
    int calls = 0;
};

// Supplies the running scene, the Frames helper and the log used by the tests below.
class EventControllerSceneTest : public engine::test::RuntimeFixture {};

TEST_F(EventControllerSceneTest, ListenerOfADestroyedObjectIsDropped) {
    EventController events;
    auto& object = engine::GameObject::Create("Watcher");
    auto& watcher = object.AddComponent<Watcher>();
    events.AddEventListener("GAME_OVER", Callback<>(&watcher, &Watcher::OnGameOver));
    events.TriggerEvent("GAME_OVER");
    // Read before the object is destroyed; the reference must not be used after that.
    EXPECT_EQ(watcher.calls, 1);
    engine::Destroy(object);
    // Destroy is followed by a frame so that the object is really gone before the next trigger.
    Frames(1);
    events.TriggerEvent("GAME_OVER");
    // The dead listener was the last one, so dropping it during the trigger removes the name as
    // well. The log must hold exactly one warning about it.
    EXPECT_FALSE(events.HasEvent("GAME_OVER"));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "whose object was destroyed"), 1);
}

TEST_F(EventControllerSceneTest, ANewObjectWhereADestroyedListenerLivedIsNotMistakenForIt) {
    // A listener that died without unregistering compares equal to a fresh one built at its address:
    // it must neither refuse the fresh one as a duplicate nor take it along when it is dropped.
    using engine::test::SameAddressComponent;
    EventController events;
    auto& first = engine::GameObject::Create("First");
    auto* old = &first.AddComponent<SameAddressComponent>();
    events.AddEventListener("GAME_OVER", Callback<>(old, &SameAddressComponent::Ping));
    engine::DestroyImmediate(&first);

    auto& fresh = engine::GameObject::Create("Second").AddComponent<SameAddressComponent>();
    // An ASSERT, because without the same address the two delegates would simply differ and the
    // rest would prove nothing.
    ASSERT_EQ(&fresh, old);
    events.AddEventListener("GAME_OVER", Callback<>(&fresh, &SameAddressComponent::Ping));
    events.TriggerEvent("GAME_OVER");
    // The second trigger shows that the fresh listener outlasted the removal of the dead one. Had
    // it been refused or dropped along with it, fewer than 2 calls would be counted.
    events.TriggerEvent("GAME_OVER");
    EXPECT_EQ(fresh.calls, 2);
    EXPECT_EQ(events.ListenerCount("GAME_OVER"), 1u);
}

TEST(EventDispatcherTest, FacadeForwardsToOneController) {
    std::vector<std::string> journal;
    Listener listener{journal, "l"};
    EventDispatcher::AddEventListener("EVENT_VIT_CHANGE", Callback<>(&listener, &Listener::OnNone));
    EventDispatcher::TriggerEvent("EVENT_VIT_CHANGE");
    // Reads the count from the controller itself, which shows that the static call landed in the
    // same table.
    EXPECT_EQ(EventDispatcher::_eventController().ListenerCount("EVENT_VIT_CHANGE"), 1u);
    // The facade's controller outlives this test while the listener is a local, so it has to be
    // removed before returning. The second trigger adds nothing to the journal.
    EventDispatcher::RemoveEventListener("EVENT_VIT_CHANGE", Callback<>(&listener, &Listener::OnNone));
    EventDispatcher::TriggerEvent("EVENT_VIT_CHANGE");
    EXPECT_EQ(journal, (std::vector<std::string>{"l"}));
}

} // namespace
} // namespace upright
