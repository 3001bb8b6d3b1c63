/*
 * Drives a ResourcesManager frame by frame with a scripted loader, so that a load ends exactly
 * when a case says so. Requests wait in queues by priority, an empty loading set takes up to eight
 * of them, and a finished load is cached before its callbacks run in request order. A typical case
 * calls Put to make a path loadable, requests it, runs a frame to start the load, completes it,
 * and runs another frame to have it delivered. The journal, the loader's lists and the captured
 * log then show what happened.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/data/ResourcesManager.h"
#include "tests/game/data/ScriptedLoader.h"
#include "tests/support/RuntimeFixture.h"

namespace upright {
namespace {

// Hosts the dispatcher routine, as the scene-utility object does in the game.
class Host : public engine::Component {};

// Remembers what each callback received.
struct Journal {
    std::vector<std::string> calls;
    std::vector<std::shared_ptr<ResourceItem>> items;
    // The label is copied because the callback runs frames later, but the journal is captured by
    // address, so it must stay in place while requests are pending. An item is recorded even when
    // its resource is null.
    ResLoadCallback Callback(std::string label) {
        return ResLoadCallback::FromCallable(
            [this, label](const std::shared_ptr<ResourceItem>& item, const std::shared_ptr<ResLoadParam>&) {
                calls.push_back(label);
                items.push_back(item);
            });
    }
};

class ResourcesManagerTest : public engine::test::RuntimeFixture {
protected:
    // The manager takes ownership of the loader, while the raw pointer stays behind for scripting
    // it. InitOn must come before the first request, since a manager without a host refuses loads.
    ResourcesManagerTest()
        : loader(new test::ScriptedLoader()), manager(std::unique_ptr<IResourceLoader>(loader)) {
        host = &engine::GameObject::Create("SceneUtils").AddComponent<Host>();
        manager.InitOn(*host);
    }
    // Keeps the order of the loading set, so cases can check which task was taken first.
    std::vector<std::string> LoadingPaths() const {
        std::vector<std::string> paths;
        for (const auto& task : manager.LoadingTasks()) {
            paths.push_back(task->Path());
        }
        return paths;
    }
    // Counts asynchronous starts only; synchronous loads are recorded in syncLoads.
    int Started(const std::string& path) const {
        return static_cast<int>(std::count(loader->started.begin(), loader->started.end(), path));
    }

    // Must be declared before manager: members are initialised in declaration order, and the
    // manager is built from this pointer.
    test::ScriptedLoader* loader; // owned by the manager
    ResourcesManager manager;
    Host* host = nullptr;
    Journal journal;
};

TEST_F(ResourcesManagerTest, JoinedRequestsLoadOnceAndCallBackInRequestOrder) {
    loader->Put("Prefab/Room/Room_A");
    for (const char* label : {"first", "second", "third"}) {
        // Null means the resource is not there yet and will arrive through the callback.
        EXPECT_EQ(manager.LoadAssetAsync("Prefab/Room/Room_A", journal.Callback(label)), nullptr);
        Frames(1); // the load is in flight from the first frame on; later requests join it there
    }
    loader->CompleteAll();
    Frames(1);

    EXPECT_EQ(loader->started, std::vector<std::string>{"Prefab/Room/Room_A"});
    EXPECT_EQ(journal.calls, (std::vector<std::string>{"first", "second", "third"}));
    ASSERT_EQ(journal.items.size(), 3u);
    // All requesters share one cached item, and RequestNum counts the three requests although the
    // loader started only once.
    EXPECT_EQ(journal.items[0], journal.items[2]);
    EXPECT_EQ(journal.items[0]->RequestNum(), 3);
    EXPECT_NE(journal.items[0]->Resource(), nullptr);
    EXPECT_EQ(manager.CachedItem("Prefab/Room/Room_A"), journal.items[0]);
}

TEST_F(ResourcesManagerTest, CachedPathCallsBackBeforeReturning) {
    loader->Put("Audio/PCM/bottle_jump");
    manager.LoadAssetAsync("Audio/PCM/bottle_jump", journal.Callback("load"));
    Frames(1);
    loader->CompleteAll();
    Frames(1);
    ASSERT_EQ(journal.calls.size(), 1u);

    auto param = std::make_shared<ResLoadParam>(42);
    std::shared_ptr<ResLoadParam> received;
    // For a cached path the callback runs inside the call and the item is returned as well, so a
    // caller must be ready for its callback before it makes the request.
    const auto item = manager.LoadAssetAsync(
        "Audio/PCM/bottle_jump",
        ResLoadCallback::FromCallable(
            [&](const auto&, const std::shared_ptr<ResLoadParam>& p) { received = p; }),
        param, TaskPriority::Highest);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(received, param) << "called before LoadAssetAsync returned";
    EXPECT_EQ(std::any_cast<int>(received->CustomParam()), 42);
    // One request for the original load and one served from the cache, with no second start.
    EXPECT_EQ(item->RequestNum(), 2);
    EXPECT_EQ(loader->started.size(), 1u);
}

TEST_F(ResourcesManagerTest, SetRefillsOnlyWhenEmptyAndTakesHighestFirst) {
    // Nine tasks for a set of eight places: low0 to low7 start and low8 waits.
    for (int i = 0; i < 9; ++i) {
        manager.LoadAssetAsync("low" + std::to_string(i), {}, nullptr, TaskPriority::Low);
    }
    Frames(1);
    EXPECT_EQ(loader->InFlight(), 8);
    EXPECT_EQ(Started("low8"), 0);

    // Even the highest priority does not enter a set that is still working. With seven of eight
    // done there are free places, yet three more frames start nothing.
    manager.LoadAssetAsync("high", {}, nullptr, TaskPriority::Highest);
    for (int i = 0; i < 7; ++i) {
        loader->Complete("low" + std::to_string(i));
    }
    Frames(3);
    EXPECT_EQ(LoadingPaths(), std::vector<std::string>{"low7"}) << "one unfinished task keeps the set closed";
    EXPECT_EQ(Started("high") + Started("low8"), 0);

    loader->Complete("low7");
    Frames(1); // the last one finishes and leaves the set
    Frames(1); // the empty set is refilled, highest priority first
    EXPECT_EQ(LoadingPaths(), (std::vector<std::string>{"high", "low8"}));
    EXPECT_EQ(Started("high"), 1);
    EXPECT_EQ(Started("low8"), 1);
}

TEST_F(ResourcesManagerTest, UpgradeMovesWaitingTaskWithItsEarlierCallbacks) {
    // Eight unfinished loads keep the set closed, so everything requested below stays in the
    // queues.
    for (int i = 0; i < 8; ++i) {
        manager.LoadAssetAsync("busy" + std::to_string(i));
    }
    Frames(1);
    loader->Put("a");
    manager.LoadAssetAsync("a", journal.Callback("low"), nullptr, TaskPriority::Low);
    for (int i = 0; i < 7; ++i) {
        manager.LoadAssetAsync("other" + std::to_string(i), {}, nullptr, TaskPriority::Low);
    }
    // The upgrade makes a new Normal task that takes over the earlier callback and leaves the old
    // Low task behind, marked as superseded. The later Low request joins the Normal task, because
    // a lower priority never moves a task down.
    manager.LoadAssetAsync("a", journal.Callback("normal"), nullptr, TaskPriority::Normal);
    manager.LoadAssetAsync("a", journal.Callback("low again"), nullptr, TaskPriority::Low);
    // Seven others, the live task for "a" and its superseded one make nine; "low again" joined and
    // added none.
    EXPECT_EQ(manager.WaitingCount(), 9u) << "the superseded task stays queued until the refill drops it";

    loader->CompleteAll();
    // One frame clears the finished tasks, the next refills the empty set.
    Frames(2);
    EXPECT_EQ(LoadingPaths().front(), "a") << "the Normal queue is taken before the Low one";
    // "a" and the seven others are exactly eight live tasks, enough to fill the set.
    EXPECT_EQ(LoadingPaths().size(), 8u) << "the superseded task took no place";
    loader->Complete("a");
    Frames(1);
    EXPECT_EQ(Started("a"), 1);
    EXPECT_EQ(journal.calls, (std::vector<std::string>{"low", "normal", "low again"}));
}

TEST_F(ResourcesManagerTest, RequestAfterTwoUpgradesJoinsTheLiveTaskNotASupersededOne) {
    for (int i = 0; i < 8; ++i) {
        manager.LoadAssetAsync("busy" + std::to_string(i));
    }
    Frames(1);
    loader->Put("a");
    // Each of the two upgrades leaves a superseded task in its old queue, so "a" is queued three
    // times with one live task.
    manager.LoadAssetAsync("a", journal.Callback("low"), nullptr, TaskPriority::Low);
    manager.LoadAssetAsync("a", journal.Callback("normal"), nullptr, TaskPriority::Normal);
    manager.LoadAssetAsync("a", journal.Callback("highest"), nullptr, TaskPriority::Highest);
    // The Normal queue, searched first, still holds the superseded Normal task.
    manager.LoadAssetAsync("a", journal.Callback("highest again"), nullptr, TaskPriority::Highest);

    // One frame retires the busy tasks, one starts "a" and one delivers it; the fourth would bring
    // out a second load if there were one.
    for (int frame = 0; frame < 4; ++frame) {
        loader->CompleteAll();
        Frames(1);
    }
    // One start, four callbacks in request order and no cache error together show that the last
    // request reached the live task.
    EXPECT_EQ(Started("a"), 1);
    EXPECT_EQ(journal.calls, (std::vector<std::string>{"low", "normal", "highest", "highest again"}));
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "cache asset error"));
}

TEST_F(ResourcesManagerTest, UpgradeOfALoadingTaskRestartsIt) {
    loader->Put("x");
    manager.LoadAssetAsync("x", journal.Callback("low"), nullptr, TaskPriority::Low);
    manager.LoadAssetAsync("y", {}, nullptr, TaskPriority::Low);
    Frames(1);
    ASSERT_EQ(Started("x"), 1);

    manager.LoadAssetAsync("x", journal.Callback("highest"), nullptr, TaskPriority::Highest);
    // The upgrade takes "x" out of the loading set at once, without waiting for a frame. Its
    // replacement is queued and cannot start until "y" is done.
    EXPECT_EQ(LoadingPaths(), std::vector<std::string>{"y"});
    loader->Complete("x"); // the abandoned request finishing changes nothing
    Frames(1);
    EXPECT_TRUE(journal.calls.empty());

    loader->Complete("y");
    // The set has to empty and refill before the replacement starts; three frames leave one to
    // spare.
    Frames(3);
    // Upgrading a waiting task costs nothing, but upgrading a running one means a second load. The
    // earlier callback moves along and is still called first.
    EXPECT_EQ(Started("x"), 2) << "the replacement loads again from the beginning";
    loader->Complete("x");
    Frames(1);
    EXPECT_EQ(journal.calls, (std::vector<std::string>{"low", "highest"}));
}

TEST_F(ResourcesManagerTest, LongQueueIsReportedButEveryTaskLoads) {
    for (int i = 0; i < 8; ++i) {
        manager.LoadAssetAsync("busy" + std::to_string(i));
    }
    Frames(1);
    for (int i = 0; i < 128; ++i) {
        // The cast spreads the 128 tasks over priority values 0 to 2, so the limit is seen to
        // count the queues together. The eight loading tasks are not part of it.
        manager.LoadAssetAsync("wait" + std::to_string(i), {}, nullptr, static_cast<TaskPriority>(i % 3));
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    // 128 waiting tasks are still silent. Each request beyond that logs the new count, 129 and
    // then 130, and is queued all the same.
    manager.LoadAssetAsync("wait128");
    manager.LoadAssetAsync("wait129");
    EXPECT_EQ(log.Texts(engine::LogLevel::Error),
              (std::vector<std::string>{"resLoading queue reach max num: 129",
                                        "resLoading queue reach max num: 130"}));

    // 8 loading and 130 waiting tasks make 138 starts. The waiting ones need 17 refills of up to
    // eight, at about two frames each, so 80 frames are ample and only stop a stuck run from
    // looping forever.
    for (int frame = 0; frame < 80 && loader->started.size() < 138; ++frame) {
        loader->CompleteAll();
        Frames(1);
    }
    EXPECT_EQ(loader->started.size(), 138u);
    EXPECT_EQ(manager.WaitingCount(), 0u);
}

TEST_F(ResourcesManagerTest, FailedLoadCachesAnEmptyEntryAndStillCallsBack) {
    // The path was never given to Put, so its load completes without an asset.
    manager.LoadAssetAsync("Prefab/Missing", journal.Callback("cb"));
    Frames(1);
    loader->CompleteAll();
    Frames(1);
    ASSERT_EQ(journal.calls.size(), 1u);
    EXPECT_EQ(journal.items[0]->Resource(), nullptr);
    EXPECT_EQ(log.Texts(engine::LogLevel::Error),
              std::vector<std::string>{"load asset error: Prefab/Missing"});
    // The empty entry stays in the cache, so a caller has to check Resource() and not just the
    // item pointer.
    EXPECT_EQ(manager.CachedItem("Prefab/Missing"), journal.items[0]);
}

TEST_F(ResourcesManagerTest, FailingCallbackStopsTheLaterOnes) {
    loader->Put("p");
    manager.LoadAssetAsync("p", journal.Callback("before"));
    manager.LoadAssetAsync("p", ResLoadCallback::FromCallable(
                                    [](const auto&, const auto&) { throw std::runtime_error("boom"); }));
    // Callbacks of one path run in a row, so the exception in the second one drops this third one.
    // The first has already run.
    manager.LoadAssetAsync("p", journal.Callback("after"));
    Frames(1);
    loader->CompleteAll();
    Frames(1);
    EXPECT_EQ(journal.calls, std::vector<std::string>{"before"});
    EXPECT_EQ(log.Texts(engine::LogLevel::Error), std::vector<std::string>{"nortify load asset error: boom"});
}

TEST_F(ResourcesManagerTest, ACallbackThrowingAnythingStopsOnlyTheCallbacksAfterIt) {
    struct Case {
        const char* what;
        std::function<void()> fail;
        std::string logged;
    };
    // The logged text depends on what was thrown: a standard exception gives its message, a number
    // only its type, and a C string its type and its text.
    const std::vector<Case> cases = {
        {"a standard exception", [] { throw std::out_of_range("no such row"); },
         "nortify load asset error: no such row"},
        {"a number", [] { throw 42; }, "nortify load asset error: a non-standard exception (int)"},
        {"a text", [] { throw "broken"; },
         "nortify load asset error: a non-standard exception (const char*): broken"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every round needs paths of its own, because the manager is shared and a path loaded
        // earlier would be answered from the cache inside the request.
        const std::string path = std::string("p/") + c.what;
        const std::string next = path + "/next";
        loader->Put(path);
        loader->Put(next);
        journal.calls.clear();
        log.Clear();
        // Capturing c by reference is fine here, since the callback runs within the same round of
        // the loop.
        manager.LoadAssetAsync(path,
                               ResLoadCallback::FromCallable([&](const auto&, const auto&) { c.fail(); }));
        manager.LoadAssetAsync(path, journal.Callback("dropped"));
        Frames(1);
        loader->CompleteAll();
        Frames(1);
        EXPECT_TRUE(journal.calls.empty());
        EXPECT_EQ(log.Texts(engine::LogLevel::Error), std::vector<std::string>{c.logged});
        // The dispatcher runs on: a later request still arrives.
        manager.LoadAssetAsync(next, journal.Callback("later"));
        Frames(1);
        loader->CompleteAll();
        Frames(1);
        EXPECT_EQ(journal.calls, std::vector<std::string>{"later"});
    }
}

// A component that asked for a resource and was destroyed before it came.
class Requester : public engine::Component {
public:
    void OnLoaded(const std::shared_ptr<ResourceItem>&, const std::shared_ptr<ResLoadParam>&) { ++(*calls); }
    // The counter lives outside the component so that it can still be read after the component is
    // destroyed.
    int* calls = nullptr;
};

TEST_F(ResourcesManagerTest, CallbackOfADestroyedObjectIsSkipped) {
    loader->Put("p");
    int calls = 0;
    Requester& requester = engine::GameObject::Create("Window").AddComponent<Requester>();
    requester.calls = &calls;
    manager.LoadAssetAsync("p", ResLoadCallback(&requester, &Requester::OnLoaded));
    manager.LoadAssetAsync("p", journal.Callback("alive"));
    // The object goes after its request and before the load completes. Its callback is bound to
    // the component and is passed over; unlike a throwing callback, it does not hold back the ones
    // after it.
    engine::Destroy(&requester.GetGameObject());
    Frames(1);
    loader->CompleteAll();
    Frames(1);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(journal.calls, std::vector<std::string>{"alive"});
}

TEST_F(ResourcesManagerTest, CallbackMayRequestItsOwnPathAgain) {
    loader->Put("p");
    std::shared_ptr<ResourceItem> again;
    manager.LoadAssetAsync("p", ResLoadCallback::FromCallable([&](const auto&, const auto&) {
                               // The entry is cached before the callbacks run, so this nested
                               // request is answered at once: it returns the item and runs the
                               // inner callback without a second load.
                               again = manager.LoadAssetAsync("p", journal.Callback("inner"));
                           }));
    Frames(1);
    loader->CompleteAll();
    Frames(1);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(journal.calls, std::vector<std::string>{"inner"});
    EXPECT_EQ(loader->started.size(), 1u);
}

TEST_F(ResourcesManagerTest, SynchronousLoads) {
    loader->Put("Material/UI/UIGray");
    const auto gray = manager.LoadAssetSync("Material/UI/UIGray");
    ASSERT_NE(gray, nullptr);
    // The typed overload returns the asset, the untyped one the cache item; both share one entry
    // and raise its RequestNum.
    EXPECT_NE(manager.LoadAssetSync<engine::TextAsset>("Material/UI/UIGray"), nullptr);
    EXPECT_EQ(gray->RequestNum(), 2);
    EXPECT_EQ(loader->syncLoads.size(), 1u) << "the second load is served from the cache";

    // Untyped: a missing path stays cached as an empty entry.
    const auto empty = manager.LoadAssetSync("Nothing/Here");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->Resource(), nullptr);
    EXPECT_EQ(manager.LoadAssetSync("Nothing/Here"), empty);
    EXPECT_EQ(loader->syncLoads.size(), 2u);

    // Typed: a missing path is logged, not cached, and loaded again next time.
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_EQ(manager.LoadAssetSync<engine::TextAsset>("Prefab/Bottle/Bottle9"), nullptr);
    }
    // Two loads from above plus one for each typed attempt. The untyped miss is answered from its
    // empty entry and adds none.
    EXPECT_EQ(loader->syncLoads.size(), 4u);
    EXPECT_EQ(manager.CachedItem("Prefab/Bottle/Bottle9"), nullptr);
    EXPECT_EQ(
        log.Count(engine::LogLevel::Error, "Load resource error!!! no this resource: Prefab/Bottle/Bottle9"),
        2);
}

TEST(ResourcesManagerBeforeInit, RefusesEveryLoad) {
    // Stands outside the fixture because the fixture calls InitOn, and so brings its own log
    // capture.
    engine::LogCapture log;
    ResourcesManager manager(std::make_unique<test::ScriptedLoader>());
    bool called = false;
    EXPECT_EQ(manager.LoadAssetAsync(
                  "p", ResLoadCallback::FromCallable([&](const auto&, const auto&) { called = true; })),
              nullptr);
    EXPECT_EQ(manager.LoadAssetSync("p"), nullptr);
    EXPECT_EQ(manager.LoadAssetSync<engine::TextAsset>("p"), nullptr);
    // A refused request drops its callback, so the null return and the log line are the only
    // signs. The three calls log one line each.
    EXPECT_FALSE(called);
    EXPECT_EQ(log.Count(engine::LogLevel::Error,
                        "Load resource error!!! please run loading task before loading a resource!"),
              3);
}

} // namespace
} // namespace upright
