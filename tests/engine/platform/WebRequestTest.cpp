/*
 * Runs real web requests against an HTTP server living in the same process on the loopback
 * address. Transfers progress in the background, but their results and callbacks reach the test
 * only while it calls DispatchCompleted, so the tests wait through PumpUntil instead of blocking.
 * Server handlers run on the server's own threads, and the release flag that holds back the slow
 * route is shared with them under a mutex. TearDown must set that flag before it stops the server
 * and joins its thread.
 */
#include "engine/platform/WebRequest.h"

#include <arpa/inet.h>
#include <condition_variable>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace engine {
namespace {

using namespace std::chrono_literals;

// Pumps the main-thread hand-off until the condition holds or a generous limit passes.
template <typename Condition> bool PumpUntil(Condition condition) {
    // A steady clock keeps the limit right if the system time changes. The limit turns a request
    // that never completes into a failed test instead of a hang.
    const auto limit = std::chrono::steady_clock::now() + 15s;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > limit) {
            return false;
        }
        WebRequest::DispatchCompleted();
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

bool PumpUntilDone(const WebRequest& request) {
    return PumpUntil([&] { return request.IsDone(); });
}

std::string BinaryBody() {
    std::string body;
    for (int i = 0; i < 4096; ++i) {
        // 7 and 256 share no factor, so the sequence 0, 7, 14 and so on visits all 256 values
        // before it repeats; i = 37 gives 259 % 256 = 3. The 4096 bytes hold that cycle 16 times.
        body += static_cast<char>((i * 7) % 256); // every byte value, zeros included
    }
    return body;
}

// A loopback HTTP server on a free port, for the length of one test.
class WebRequestTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Server.Get("/hello", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("hello world", "text/plain");
        });
        m_Server.Get("/missing", [](const httplib::Request&, httplib::Response& response) {
            response.status = 404;
            response.set_content("no such page", "text/plain");
        });
        m_Server.Get("/binary", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(BinaryBody(), "application/octet-stream");
        });
        m_Server.Get("/redirect", [](const httplib::Request&, httplib::Response& response) {
            response.set_redirect("/hello");
        });
        // Sends the client from HTTP to a local file, which it must refuse to follow.
        m_Server.Get("/to-file", [](const httplib::Request&, httplib::Response& response) {
            response.set_redirect("file:///etc/passwd");
        });
        m_Server.Get("/slow", [this](const httplib::Request&, httplib::Response& response) {
            std::unique_lock lock(m_SlowMutex);
            // The predicate covers wake-ups without a notification, and also a release that
            // happened before this handler began to wait.
            m_SlowReleased.wait(lock, [this] { return m_Release; });
            response.set_content("late", "text/plain");
        });
        // One request per connection, so stopping the server never waits out a kept-alive one.
        m_Server.set_keep_alive_max_count(1);
        // Binding before the thread starts makes the port known to Url() at once, and letting the
        // system pick it avoids clashes with other programs.
        m_Port = m_Server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(m_Port, 0);
        m_Thread = std::thread([this] { m_Server.listen_after_bind(); });
        // Stopping a server that is not yet running has no effect, so a very short test could
        // otherwise reach TearDown too early and wait forever in join.
        ASSERT_TRUE(PumpUntil([this] { return m_Server.is_running(); }));
    }

    void TearDown() override {
        {
            std::lock_guard lock(m_SlowMutex);
            // A handler for the slow route may still be waiting. The server finishes its handlers
            // before listening ends, so without this release the join below would never return.
            m_Release = true;
        }
        m_SlowReleased.notify_all();
        m_Server.stop();
        m_Thread.join();
        // The timeouts are static and outlive the fixture, so they are set again here for the
        // tests that follow SlowServerTimesOut.
        WebRequest::SetTimeouts(10s, 60s);
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(m_Port) + path;
    }

    httplib::Server m_Server;
    int m_Port = 0;
    std::thread m_Thread;
    std::mutex m_SlowMutex;
    std::condition_variable m_SlowReleased;
    // Guarded by m_SlowMutex, since the test thread writes it and server threads read it.
    bool m_Release = false;
};

TEST_F(WebRequestTest, OkResponseArrivesOnTheMainThreadThroughTheCallback) {
    int calls = 0;
    std::thread::id callbackThread;
    auto request = WebRequest::Get(Url("/hello"), [&](const WebRequest& done) {
        ++calls;
        callbackThread = std::this_thread::get_id();
        EXPECT_TRUE(done.IsDone());
        EXPECT_EQ(done.Text(), "hello world");
    });
    // Holds even if the server has already answered, because nothing has been dispatched since the
    // request was made.
    EXPECT_FALSE(request->IsDone());
    EXPECT_EQ(request->Result(), WebRequest::Outcome::Pending);
    ASSERT_TRUE(PumpUntilDone(*request));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(callbackThread, std::this_thread::get_id());
    EXPECT_TRUE(request->Succeeded());
    EXPECT_EQ(request->Status(), 200);
    EXPECT_EQ(request->Text(), "hello world");
    EXPECT_EQ(request->Error(), "");
    EXPECT_EQ(request->FinalUrl(), Url("/hello"));
    WebRequest::DispatchCompleted();
    EXPECT_EQ(calls, 1); // dispatched once only
}

TEST_F(WebRequestTest, ErrorStatusIsAFailureWithItsCodeAndBody) {
    auto request = WebRequest::Get(Url("/missing"));
    ASSERT_TRUE(PumpUntilDone(*request));
    EXPECT_FALSE(request->Succeeded());
    EXPECT_EQ(request->Result(), WebRequest::Outcome::HttpError);
    EXPECT_EQ(request->Status(), 404);
    // The error text for a bad status is the whole status line, while the body stays available
    // through Text().
    EXPECT_EQ(request->Error(), "HTTP/1.1 404 Not Found");
    EXPECT_EQ(request->Text(), "no such page");
}

TEST_F(WebRequestTest, BinaryDownloadIsByteExact) {
    auto request = WebRequest::Get(Url("/binary"));
    ASSERT_TRUE(PumpUntilDone(*request));
    ASSERT_TRUE(request->Succeeded()) << request->Error();
    const std::string expected = BinaryBody();
    // The size is asserted first because std::equal is given no end for the second range and would
    // read past it if the download were longer.
    ASSERT_EQ(request->Bytes().size(), expected.size());
    EXPECT_TRUE(std::equal(request->Bytes().begin(), request->Bytes().end(),
                           reinterpret_cast<const std::uint8_t*>(expected.data())));
}

TEST_F(WebRequestTest, RedirectsAreFollowedToTheFinalAddress) {
    auto request = WebRequest::Get(Url("/redirect"));
    ASSERT_TRUE(PumpUntilDone(*request));
    EXPECT_TRUE(request->Succeeded()) << request->Error();
    EXPECT_EQ(request->Text(), "hello world");
    EXPECT_EQ(request->Url(), Url("/redirect"));
    EXPECT_EQ(request->FinalUrl(), Url("/hello"));
}

TEST_F(WebRequestTest, TransportFailuresAreConnectionErrorsWithoutStatus) {
    // A bound socket that never listens: connecting to it is refused.
    const int closedSocket = socket(AF_INET, SOCK_STREAM, 0);
    // Zero initialisation leaves the port at 0, which makes the system choose a free one.
    // getsockname then reads back which port it was.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(closedSocket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    socklen_t length = sizeof address;
    getsockname(closedSocket, reinterpret_cast<sockaddr*>(&address), &length);
    const std::string refused = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";

    const std::pair<std::string, std::string> cases[] = {
        {"connection refused", refused},
        {"local file", "file:///etc/passwd"},
        {"redirect to a local file", Url("/to-file")},
        {"malformed address", "http://"},
    };
    // All the requests are started before the first is waited for, so they overlap. The vector
    // keeps them alive, since destroying a request aborts it.
    std::vector<std::unique_ptr<WebRequest>> requests;
    for (const auto& [name, url] : cases) {
        requests.push_back(WebRequest::Get(url));
    }
    for (std::size_t i = 0; i < requests.size(); ++i) {
        SCOPED_TRACE(cases[i].first);
        const WebRequest& request = *requests[i];
        ASSERT_TRUE(PumpUntilDone(request));
        EXPECT_EQ(request.Result(), WebRequest::Outcome::ConnectionError);
        EXPECT_FALSE(request.Error().empty());
        EXPECT_TRUE(request.Text().empty()) << request.Text();
    }
    EXPECT_EQ(requests[0]->Status(), 0);
    // The first letter is left out so that both Connect and connect match.
    EXPECT_NE(requests[0]->Error().find("onnect"), std::string::npos) << requests[0]->Error();
    // The socket stays open until here so that no other program can take the port and answer on
    // it.
    close(closedSocket);
}

TEST_F(WebRequestTest, SlowServerTimesOut) {
    // Set before the request is made. The handler holds its answer until TearDown, so only the 200
    // ms timeout can end this transfer inside the 15 s pumping limit.
    WebRequest::SetTimeouts(2s, 200ms);
    auto request = WebRequest::Get(Url("/slow"));
    ASSERT_TRUE(PumpUntilDone(*request));
    EXPECT_EQ(request->Result(), WebRequest::Outcome::ConnectionError);
    EXPECT_NE(request->Error().find("imed out"), std::string::npos) << request->Error();
}

TEST_F(WebRequestTest, AbandonedRequestIsAbortedAndNeverCallsBack) {
    bool called = false;
    auto request = WebRequest::Get(Url("/slow"), [&](const WebRequest&) { called = true; });
    // A second transfer runs beside the abandoned one to show that the abort leaves it alone.
    auto other = WebRequest::Get(Url("/hello"), [&](const WebRequest&) {});
    // Destroying the request object is what abandons it; there is no separate cancel call.
    request.reset();
    // The slow server never answers while the test runs, so only an abort can end the transfer.
    ASSERT_TRUE(PumpUntil([] { return WebRequest::InFlightCount() == 0; }));
    EXPECT_FALSE(called);
    EXPECT_TRUE(other->Succeeded()); // the other transfer was not held up
}

} // namespace
} // namespace engine
