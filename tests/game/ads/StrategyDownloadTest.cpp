// The strategy and the cross-promotion list downloaded from a real HTTP server on loopback: a good answer
// replaces the shipped strategy when its version allows, and a slow, failing, cut or huge answer leaves
// the game on the shipped copy without holding up a frame.
#include <gtest/gtest.h>
#include <httplib.h>

#include <condition_variable>
#include <thread>

#include "engine/platform/WebRequest.h"
#include "game/ads/ADStrategy.h"
#include "game/ads/GifADManager.h"
#include "game/core/CoreUtils.h"
#include "tests/game/ads/AdTestSupport.h"
#include "tests/support/RuntimeFixture.h"

namespace upright {
namespace {

using namespace std::chrono_literals;

// The part after "/ads/" is built by the game itself: SetUp hands it only a base address ending in
// "/ads/", and the first test expects the full address in the log.
constexpr const char* STRATEGY_PATH = "/ads/upright/com.upright.game/StrategyConfig.json";

// Runs the server on its own thread beside the test. What a handler shares with the test body goes
// through the two mutexes below.
class StrategyDownloadTest : public engine::test::RuntimeFixture {
protected:
    void SetUp() override {
        // The strategy, the GIF list and the config overrides are static state that outlives a
        // test, so they are cleared before and after each one.
        ADStrategy::ResetForTests();
        GifADManager::ResetForTests();
        CoreUtils::ResetForTests();
        // The route is registered once, but looks up its answer on each request, so a test can
        // change the answer while the server runs.
        server.Get(STRATEGY_PATH, [this](const httplib::Request&, httplib::Response& response) {
            std::function<void(httplib::Response&)> answer;
            {
                // Only the copy is made under the lock. The answer runs after it is released, so
                // one that waits for seconds does not block Answer().
                std::lock_guard lock(answerMutex);
                answer = strategyAnswer;
            }
            if (answer) {
                answer(response);
            } else {
                // Until a test calls Answer(), the strategy counts as not found.
                response.status = 404;
            }
        });
        // One request per connection, so no server worker is left waiting on an idle connection
        // when TearDown stops the server.
        server.set_keep_alive_max_count(1);
        // Binding comes before the thread starts, because the port the system picks is needed for
        // the addresses below.
        port = server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        thread = std::thread([this] { server.listen_after_bind(); });
        // stop() has an effect only on a running server. A very short test could otherwise reach
        // TearDown too early and wait forever in join().
        while (!server.is_running()) {
            std::this_thread::sleep_for(1ms);
        }
        CoreUtils::OverrideConfigValue("StrategyUrl", Url("/ads/"));
        CoreUtils::OverrideConfigValue("GifAdUrl", Url("/gif/"));
    }
    void TearDown() override {
        {
            // The flag is set under the mutex so that a handler between testing it and falling
            // asleep cannot miss the wake-up. This comes before stop() and join(), or the join
            // would sit out the rest of a handler's wait.
            std::lock_guard lock(mutex);
            released = true;
        }
        release.notify_all();
        server.stop();
        thread.join();
        // The timeouts are static too; without this the two seconds of the slow-server test would
        // carry over to later tests.
        engine::WebRequest::SetTimeouts(10s, 60s);
        ADStrategy::ResetForTests();
        GifADManager::ResetForTests();
        CoreUtils::ResetForTests();
        RuntimeFixture::TearDown();
    }

    // How the strategy's address answers from now on.
    void Answer(std::function<void(httplib::Response&)> answer) {
        std::lock_guard lock(answerMutex);
        strategyAnswer = std::move(answer);
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }
    void Serve(const std::string& path, const std::string& body, int status = 200) {
        // Body and status are captured by value, since the handler runs on a server thread after
        // this call has returned.
        server.Get(path, [body, status](const httplib::Request&, httplib::Response& response) {
            response.status = status;
            response.set_content(body, "application/json");
        });
    }
    // Frames, each handing finished downloads to the main thread, until the condition holds (at most
    // ten seconds of frames).
    template <typename Condition> bool FramesUntil(Condition condition) {
        // 600 rounds with a 15 ms pause give at least 9 seconds before giving up. The condition is
        // tested once more at the end, so success in the last round counts.
        for (int i = 0; i < 600 && !condition(); ++i) {
            engine::WebRequest::DispatchCompleted();
            Frames(1);
            std::this_thread::sleep_for(15ms);
        }
        return condition();
    }
    bool Answered() {
        // A failed or timed-out request also brings the count to zero, so true means finished, not
        // successful. The extra dispatch after that delivers an answer that completed too late for
        // the loop's last one.
        return FramesUntil([] { return engine::WebRequest::InFlightCount() == 0; }) &&
               (engine::WebRequest::DispatchCompleted(), true);
    }
    // The channels picked now: the shipped copy has admob and unityads.
    static std::set<std::string> Picks() {
        // GetCurChannel names one channel per call, so many calls are collected into a set. It
        // shows which channels can come up, not how often.
        std::set<std::string> picks;
        for (int i = 0; i < 200; ++i) {
            picks.insert(ADStrategy::GetCurChannel());
        }
        return picks;
    }
    static std::string Downloaded(const std::string& maxVersion) {
        // "net" is not among the shipped channels, so the picks tell at once which strategy is in
        // force.
        auto config = test::Strategy({{"net", 1}});
        config["maxVersion"] = maxVersion;
        return config.dump();
    }

    httplib::Server server;
    // Guards strategyAnswer, which the test thread writes and a server thread reads.
    std::mutex answerMutex;
    std::function<void(httplib::Response&)> strategyAnswer;
    int port = 0;
    std::thread thread;
    std::mutex mutex;
    std::condition_variable release;
    bool released = false;
    const std::set<std::string> shipped{"admob", "unityads"};
};

TEST_F(StrategyDownloadTest, ADownloadForThisVersionReplacesTheShippedCopy) {
    struct Case {
        const char* maxVersion;
        bool taken;
    };
    // maxVersion is an inclusive upper limit. The cases fit a game at version 1.0.0: the limits
    // 1.0.0 and 1.2.0 admit it, while 0.9.0 lies below it and the download is ignored.
    for (const Case& c : {Case{"1.0.0", true}, Case{"1.2.0", true}, Case{"0.9.0", false}}) {
        SCOPED_TRACE(c.maxVersion);
        // Drops the strategy taken in the previous case, which would otherwise still be picked
        // from.
        ADStrategy::ResetForTests();
        Answer([&](httplib::Response& response) {
            response.set_content(Downloaded(c.maxVersion), "application/json");
        });
        ADStrategy::InitStrategyConfig();
        // No dispatch has run since the request, so this holds even if the server has already
        // answered.
        EXPECT_EQ(Picks(), shipped) << "the shipped copy serves until the answer comes";
        ASSERT_TRUE(Answered());
        EXPECT_EQ(Picks(), c.taken ? std::set<std::string>{"net"} : shipped);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "request config url = " + Url(STRATEGY_PATH)));
    }
}

TEST_F(StrategyDownloadTest, FailedAnswersLeaveTheShippedCopy) {
    struct Case {
        const char* what;
        std::function<void(httplib::Response&)> answer;
        const char* logged;
    };
    const Case cases[] = {
        {"a 500",
         [](httplib::Response& response) {
             // The body is a valid strategy for this version, so only the status can be the reason
             // for refusing it.
             response.status = 500;
             response.set_content(Downloaded("1.0.0"), "application/json");
         },
         "request config error: HTTP/1.1 500"},
        {"a body cut short",
         [](httplib::Response& response) {
             const std::string body = Downloaded("1.0.0");
             // The announced length is twice the body, and only half the body is sent. A body of
             // 60 bytes would announce 120 and deliver 30 before the connection ends.
             response.set_content_provider(body.size() * 2, "application/json",
                                           [body](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                               if (offset > 0) {
                                                   return false; // the connection drops half-way
                                               }
                                               sink.write(body.data(), body.size() / 2);
                                               return true;
                                           });
         },
         "request config error: "},
        {"a body of 100 MB",
         [](httplib::Response& response) {
             // A chunked answer announces no length, so the client can notice the size only while
             // reading.
             response.set_chunked_content_provider(
                 "application/json", [sent = std::size_t{0}](std::size_t, httplib::DataSink& sink) mutable {
                     static const std::string block(1 << 20, ' ');
                     // Blocks of 1 MiB are sent until 100 have gone out. A failed write, as when
                     // the client hangs up, ends the answer sooner.
                     if (sent >= 100u << 20) {
                         sink.done();
                         return true;
                     }
                     sent += block.size();
                     return sink.write(block.data(), block.size());
                 });
         },
         "request config error: body larger than"},
        {"no strategy but a page",
         [](httplib::Response& response) { response.set_content("<html>", "text/html"); },
         "parse config error: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ADStrategy::ResetForTests();
        log.Clear();
        Answer(c.answer);
        ADStrategy::InitStrategyConfig();
        ASSERT_TRUE(Answered());
        EXPECT_EQ(Picks(), shipped);
        // Some failures are logged as Info and others as Error, so both are counted; together they
        // must give exactly one message.
        EXPECT_EQ(log.Count(engine::LogLevel::Info, c.logged) + log.Count(engine::LogLevel::Error, c.logged),
                  1)
            << ::testing::PrintToString(log.Texts(engine::LogLevel::Info));
    }
}

TEST_F(StrategyDownloadTest, ASlowServerHoldsUpNoFrameAndTimesOut) {
    engine::WebRequest::SetTimeouts(2s, 2s);
    bool answering = true;
    Answer([&](httplib::Response& response) {
        std::unique_lock lock(mutex);
        // The wait of up to 5 seconds outlasts the client's 2-second limit, so the client gives up
        // first.
        release.wait_for(lock, 5s, [&] { return released; });
        response.set_content(Downloaded("1.0.0"), "application/json");
        answering = false;
    });
    ADStrategy::InitStrategyConfig();
    // Unlike FramesUntil, this loop does not sleep, so its length depends on the frames alone.
    for (int i = 0; i < 30; ++i) {
        engine::WebRequest::DispatchCompleted();
        Frames(1);
    }
    EXPECT_TRUE(answering) << "thirty frames ran while the server kept the answer";
    EXPECT_EQ(Picks(), shipped);
    ASSERT_TRUE(Answered());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "request config error: "));
    EXPECT_EQ(Picks(), shipped);
}

TEST_F(StrategyDownloadTest, WithoutAServerThereIsNoDownload) {
    CoreUtils::OverrideConfigValue("StrategyUrl", "");
    ADStrategy::InitStrategyConfig();
    // The count is read before any dispatch or frame, so zero means that no request was started.
    EXPECT_EQ(engine::WebRequest::InFlightCount(), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "ad strategy config url is: "));
    EXPECT_EQ(Picks(), shipped);
}

TEST_F(StrategyDownloadTest, TheGifListIsFilteredForThisGameAndVersion) {
    // The route must exist before Init, which sends the request.
    Serve("/gif/upright/Android.json", R"({"config":{
        "exclude":[{"appid":"com.other.game","maxVersion":"0.1.0"},{"appid":"com.upright.game","maxVersion":"1.0.0"}],
        "HList":[{"gifUrl":"http://x/a.gif","weight":0,"linkUrl":"https://a"},
                 {"gifUrl":"http://x/b.gif","weight":2,"linkUrl":"https://b","excludeGame":["upright"]},
                 {"gifUrl":"http://x/c.gif","weight":2,"linkUrl":"https://c","excludeGame":["other"]}],
        "VList":[{"gifUrl":"v.gif","weight":1,"linkUrl":"https://v"}]}})");
    GifADManager::Init();
    ASSERT_TRUE(Answered());
    ASSERT_TRUE(GifADManager::HasGifAd()) << "an exclusion up to this very version does not exclude";
    // Of the three entries only b names "upright" and goes. That leaves a, kept despite its weight
    // of 0, and c, which moves up to index 1.
    ASSERT_EQ(GifADManager::HList().size(), 2u) << "the entry that names this game is dropped";
    EXPECT_EQ(GifADManager::HList()[1]["gifUrl"], "http://x/c.gif");
    EXPECT_EQ(GifADManager::VList().size(), 1u);
}

} // namespace
} // namespace upright
