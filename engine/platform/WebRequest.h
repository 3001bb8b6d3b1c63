#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

namespace engine {

// An HTTP(S) GET run by libcurl on a shared worker thread. The result reaches the main thread only when the
// app loop calls DispatchCompleted(): from then on IsDone() is true, the accessors hold the result and the
// completion callback (if any) has run. Requests are main-thread objects; destroying one before it is done
// abandons it: the transfer is aborted and its callback never runs.
class WebRequest {
public:
    enum class Outcome {
        Pending,         // not yet dispatched to the main thread
        Success,         // a response with a 2xx status
        ConnectionError, // no response: refused, unreachable, timed out, bad address, unsupported scheme
        HttpError,       // a response with a status outside 2xx
    };

    using Callback = std::function<void(const WebRequest&)>;

    // Bodies above this are refused unless a request names its own limit.
    static constexpr std::size_t DEFAULT_MAX_BYTES = 64u << 20;

    // Starts a GET of the address (http or https; redirects are followed). The body is kept whole and
    // read as Text() or Bytes(), so the same call serves text documents and binary downloads. A body
    // longer than maxBytes ends the transfer as a ConnectionError ("body larger than N bytes") with no
    // body, whatever the server announced.
    static std::unique_ptr<WebRequest> Get(std::string url, Callback onCompleted = {},
                                           std::size_t maxBytes = DEFAULT_MAX_BYTES);

    // Hands every request finished since the last call to the main thread and runs their callbacks, in
    // completion order; returns how many were dispatched. The app loop calls this once per frame.
    static int DispatchCompleted();
    // Requests started and not yet dispatched (abandoned ones included until the worker drops them).
    static int InFlightCount();

    // Connection and whole-transfer time limits for requests started afterwards (defaults 10 s and 60 s).
    static void SetTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds total);

    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    // True once the result has been dispatched to the main thread.
    bool IsDone() const;
    // How the request ended; Pending until IsDone().
    Outcome Result() const;
    // True when done with a 2xx status.
    bool Succeeded() const { return Result() == Outcome::Success; }
    // The HTTP status of the final response, or 0 when there was none.
    long Status() const;
    // Empty on success; otherwise the transport error, or the status line of an error response
    // (e.g. "HTTP/1.1 404 Not Found").
    const std::string& Error() const;
    // The response body as text (of any status, so an error page can be logged).
    const std::string& Text() const;
    // The same body as bytes.
    std::span<const std::uint8_t> Bytes() const;
    // The address asked for.
    const std::string& Url() const;
    // The address finally answered after redirects (the asked one when not done or not redirected).
    const std::string& FinalUrl() const;

    // The request's data, shared with the worker thread until the transfer ends.
    struct State;

private:
    explicit WebRequest(std::shared_ptr<State> state);
    std::shared_ptr<State> m_State;
};

} // namespace engine
