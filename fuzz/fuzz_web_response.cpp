// Web responses: the input is the raw bytes a server answers a GET with (status line, headers, body),
// served from a loopback socket. Every address, redirects included, goes to that socket through a proxy
// setting, so nothing leaves the machine.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

#include "engine/platform/GifDecoder.h"
#include "engine/platform/WebRequest.h"
#include "fuzz/FuzzSupport.h"

namespace {

using upright::fuzz::Expect;

// Guards g_Response, which the fuzz target writes and the server thread reads. g_Port needs no
// lock: it is set before that thread starts.
std::mutex g_Mutex;
std::string g_Response;
int g_Port = 0;

// Reads the request head (or gives up after a moment), answers with the current response and hangs up.
void Serve(int listener) {
    // Clients are served one after another, and the loop has no exit; the detached thread lives as
    // long as the process.
    while (true) {
        const int client = accept(listener, nullptr, nullptr);
        if (client < 0) {
            continue;
        }
        std::string request;
        char buffer[4096];
        pollfd wait{client, POLLIN, 0};
        // The 200 ms limit applies to each wait for more bytes, not to the whole head. A blank
        // line ends the head, and a GET has no body to read after it.
        while (request.find("\r\n\r\n") == std::string::npos && poll(&wait, 1, 200) > 0) {
            const ssize_t got = recv(client, buffer, sizeof buffer, 0);
            if (got <= 0) {
                break;
            }
            request.append(buffer, static_cast<std::size_t>(got));
        }
        std::string response;
        {
            // Copied under the lock and sent without it, so a slow client does not hold up the
            // target when it sets the next response.
            std::lock_guard lock(g_Mutex);
            response = g_Response;
        }
        std::size_t sent = 0;
        while (sent < response.size()) {
            // MSG_NOSIGNAL turns a connection the client has closed into an error return;
            // otherwise SIGPIPE could end the process. One send may take only part of the bytes,
            // hence the loop.
            const ssize_t wrote = send(client, response.data() + sent, response.size() - sent, MSG_NOSIGNAL);
            if (wrote <= 0) {
                break;
            }
            sent += static_cast<std::size_t>(wrote);
        }
        // Closing also marks the end of a body for which the response gives no length.
        shutdown(client, SHUT_RDWR);
        close(client);
    }
}

void StartServer() {
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    const int yes = 1;
    setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    // The port stays 0, so the system picks a free one, and getsockname reads it back after the
    // bind. Several fuzz processes can thus run side by side.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (bind(listener, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(listener, 16) != 0 ||
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        upright::fuzz::Broken("cannot listen on the loopback interface");
    }
    g_Port = ntohs(address.sin_port);
    std::thread(Serve, listener).detach();
}

} // namespace

UPRIGHT_FUZZ_SETUP() {
    StartServer();
    const std::string proxy = "http://127.0.0.1:" + std::to_string(g_Port);
    // The server must already be listening here, because the proxy address contains its port.
    for (const char* variable : {"http_proxy", "https_proxy", "HTTPS_PROXY", "ALL_PROXY", "all_proxy"}) {
        setenv(variable, proxy.c_str(), 1);
    }
    // An inherited exception list could let some hosts bypass the proxy.
    unsetenv("no_proxy");
    unsetenv("NO_PROXY");
    // Short limits keep a response that never completes from stalling the run.
    engine::WebRequest::SetTimeouts(std::chrono::milliseconds(500), std::chrono::milliseconds(2000));
}

UPRIGHT_FUZZ_TARGET(input) {
    {
        // The response has to be in place before the request starts, or the server could answer
        // with the previous input.
        std::lock_guard lock(g_Mutex);
        g_Response.assign(input.text);
    }
    bool called = false;
    auto request = engine::WebRequest::Get("http://ads.example/strategy.json",
                                           [&called](const engine::WebRequest&) { called = true; });
    // The loop must dispatch as well as wait, so that the callback runs on this thread while the
    // local flag it refers to still exists.
    while (!request->IsDone()) {
        engine::WebRequest::DispatchCompleted();
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    Expect(called, "a finished request runs its callback");
    switch (request->Result()) {
    case engine::WebRequest::Outcome::Success:
        Expect(request->Status() >= 200 && request->Status() < 300 && request->Error().empty(),
               "a success has a 2xx status and no error");
        break;
    case engine::WebRequest::Outcome::HttpError:
        // A final status of 304 belongs here as well, since only 200 to 299 counts as success.
        Expect(!request->Error().empty() && (request->Status() < 200 || request->Status() >= 300),
               "an HTTP error names its status");
        break;
    case engine::WebRequest::Outcome::ConnectionError:
        Expect(!request->Error().empty(), "a connection error says why");
        break;
    case engine::WebRequest::Outcome::Pending:
        upright::fuzz::Broken("a done request is not pending");
    }
    Expect(request->Bytes().size() == request->Text().size(), "the body is the same as text and bytes");
    // Downloads feed the GIF decoder directly.
    (void)engine::GifDecoder::Decode(request->Bytes());
}
