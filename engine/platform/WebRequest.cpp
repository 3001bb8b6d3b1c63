/*
 * Runs HTTP GETs on one background thread and passes their results back to the main thread. Get
 * fills a State, shared between the request object and the Worker, and queues it. The thread
 * attaches it to a curl easy handle, curl's callbacks fill it while the transfer runs, and Finish
 * settles the outcome. The State then waits in the completed list until DispatchCompleted takes
 * it, marks it done and runs the callback. The queues change hands under the worker's mutex, which
 * is why the State's result fields need no lock of their own.
 */
#include "engine/platform/WebRequest.h"

#include <atomic>
#include <curl/curl.h>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

struct WebRequest::State {
    // Fixed when the request starts.
    std::string url;
    Callback callback;
    long connectTimeoutMs = 0;
    long totalTimeoutMs = 0;
    std::size_t maxBytes = 0;
    // Set by WriteBody on the worker and read by Finish, because curl itself would report only a
    // generic write error.
    bool tooLarge = false;

    // Written by the worker; read on the main thread only after the hand-off through the worker's lock.
    std::string body;
    std::string statusLine;
    std::string finalUrl;
    std::string error;
    long status = 0;
    Outcome outcome = Outcome::Pending;
    // curl writes here through a raw pointer while the easy handle lives, so the buffer must stay
    // inside the State that m_Active keeps alive.
    char errorBuffer[CURL_ERROR_SIZE] = {};

    // Set on the main thread when the request is dropped; the worker aborts the transfer when it sees it.
    std::atomic<bool> abandoned{false};

    // Main thread only.
    WebRequest* owner = nullptr;
    // Gate for the result accessors: while false they answer with defaults and leave alone the
    // fields the worker may be writing.
    bool done = false;
};

namespace {

using State = WebRequest::State;

// Copied into each State by Get, so a later change does not touch requests already started.
std::atomic<long> g_ConnectTimeoutMs{10000};
std::atomic<long> g_TotalTimeoutMs{60000};
// Lets DispatchCompleted and InFlightCount answer 0 without creating the worker and its thread
// just to ask.
std::atomic<bool> g_WorkerStarted{false};

std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* state = static_cast<State*>(user);
    // The check comes before the append, so the body never exceeds the limit. With maxBytes 10 and
    // 8 bytes held, a chunk of 2 is kept and a chunk of 3 ends the transfer.
    if (state->body.size() + size * count > state->maxBytes) {
        state->tooLarge = true;
        return 0; // curl ends the transfer with a write error
    }
    state->body.append(data, size * count);
    return size * count;
}

// Keeps the last status line, so after redirects it is the final response's.
std::size_t ReadHeader(char* data, std::size_t size, std::size_t count, void* user) {
    // The data is not null-terminated, so the length must be given. "HTTP/1.1 404 Not Found" is
    // stored without its line ending; other header lines are ignored.
    std::string line(data, size * count);
    if (line.rfind("HTTP/", 0) == 0) {
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' ')) {
            line.pop_back();
        }
        static_cast<State*>(user)->statusLine = line;
    }
    return size * count;
}

// A nonzero answer makes curl abort the transfer, which then reaches Finish as an ordinary
// failure.
int CheckAbandoned(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<State*>(user)->abandoned.load() ? 1 : 0;
}

// One thread runs every transfer through a curl multi handle, so a slow download never holds up a small
// document request, and the thread count stays one however many requests the game makes.
class Worker {
public:
    static Worker& Instance() {
        static Worker worker;
        g_WorkerStarted = true;
        return worker;
    }

    void Start(std::shared_ptr<State> state) {
        {
            std::lock_guard lock(m_Mutex);
            m_Pending.push_back(std::move(state));
            ++m_InFlight;
        }
        // Ends the worker's poll at once; without it a new request could wait up to the 1000 ms
        // poll timeout.
        curl_multi_wakeup(m_Multi);
    }

    // Swaps the list out so that callbacks run without the lock and may start new requests. The
    // count drops here, not in Complete: with 3 started and 2 finished it stays 3 until this call,
    // then becomes 1.
    std::vector<std::shared_ptr<State>> TakeCompleted() {
        std::lock_guard lock(m_Mutex);
        std::vector<std::shared_ptr<State>> completed;
        completed.swap(m_Completed);
        m_InFlight -= static_cast<int>(completed.size());
        return completed;
    }

    int InFlight() {
        std::lock_guard lock(m_Mutex);
        return m_InFlight;
    }

    // The order matters: the thread uses the multi handle until it is joined, so the handle is
    // freed last.
    ~Worker() {
        {
            std::lock_guard lock(m_Mutex);
            m_Stop = true;
        }
        curl_multi_wakeup(m_Multi);
        m_Thread.join();
        curl_multi_cleanup(m_Multi);
    }

    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

private:
    Worker() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        m_Multi = curl_multi_init();
        // Started last, once curl and the multi handle that Run uses are set up.
        m_Thread = std::thread([this] { Run(); });
    }

    void Run() {
        while (true) {
            std::vector<std::shared_ptr<State>> starting;
            {
                std::lock_guard lock(m_Mutex);
                if (m_Stop) {
                    break;
                }
                // Taken out under the lock but begun outside it, since Begin may call Complete,
                // which locks the same non-recursive mutex.
                starting.swap(m_Pending);
            }
            for (auto& state : starting) {
                Begin(std::move(state));
            }
            int running = 0;
            curl_multi_perform(m_Multi, &running);
            int queued = 0;
            while (CURLMsg* message = curl_multi_info_read(m_Multi, &queued)) {
                if (message->msg == CURLMSG_DONE) {
                    // Finish removes the easy handle, which invalidates the message, so its fields
                    // are passed as values and the message is not used afterwards.
                    Finish(message->easy_handle, message->data.result);
                }
            }
            curl_multi_poll(m_Multi, nullptr, 0, 1000, nullptr);
        }
        // Reached on shutdown: transfers still running are dropped without an outcome or a
        // callback.
        for (auto& [easy, state] : m_Active) {
            curl_multi_remove_handle(m_Multi, easy);
            curl_easy_cleanup(easy);
        }
        m_Active.clear();
    }

    void Begin(std::shared_ptr<State> state) {
        CURL* easy = curl_easy_init();
        if (easy == nullptr) {
            state->outcome = WebRequest::Outcome::ConnectionError;
            state->error = "cannot create a transfer";
            Complete(std::move(state));
            return;
        }
        // Taken before the shared pointer moves into m_Active below. That map entry keeps the
        // State alive for as long as curl holds this raw pointer.
        State* raw = state.get();
        curl_easy_setopt(easy, CURLOPT_URL, raw->url.c_str());
        // Addresses come from downloaded documents: never let one reach files or other protocols.
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, raw->connectTimeoutMs);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, raw->totalTimeoutMs);
        // Stops early when the server announces too large a size; WriteBody catches bodies whose
        // length was not announced.
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(raw->maxBytes));
        // Keeps curl from using signals for timeouts, which does not suit a process with several
        // threads.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(easy, CURLOPT_USERAGENT, "Upright/1.0");
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, raw->errorBuffer);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WriteBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, raw);
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &ReadHeader);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, raw);
        // Progress callbacks are off by default; without this CheckAbandoned would not run and a
        // dropped request would download to its end.
        curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &CheckAbandoned);
        curl_easy_setopt(easy, CURLOPT_XFERINFODATA, raw);
        m_Active[easy] = std::move(state);
        curl_multi_add_handle(m_Multi, easy);
    }

    void Finish(CURL* easy, CURLcode code) {
        auto found = m_Active.find(easy);
        std::shared_ptr<State> state = std::move(found->second);
        m_Active.erase(found);
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &state->status);
        const char* finalUrl = nullptr;
        curl_easy_getinfo(easy, CURLINFO_EFFECTIVE_URL, &finalUrl);
        // The string belongs to the easy handle, so it is copied before the cleanup below.
        state->finalUrl = finalUrl != nullptr ? finalUrl : state->url;
        // Tested first, because a refusal by WriteBody also arrives as a curl error and would
        // otherwise get the generic message.
        if (state->tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            state->outcome = WebRequest::Outcome::ConnectionError;
            state->error = "body larger than " + std::to_string(state->maxBytes) + " bytes";
            state->body.clear();
            state->body.shrink_to_fit();
        } else if (code != CURLE_OK) {
            state->outcome = WebRequest::Outcome::ConnectionError;
            // The buffer holds the more specific message when curl wrote one; the fallback is the
            // fixed text for the code.
            state->error = state->errorBuffer[0] != '\0' ? state->errorBuffer : curl_easy_strerror(code);
        } else if (state->status >= 200 && state->status < 300) {
            state->outcome = WebRequest::Outcome::Success;
        } else if (state->status == 0) {
            state->outcome = WebRequest::Outcome::ConnectionError;
            state->error = "no HTTP response";
        } else {
            state->outcome = WebRequest::Outcome::HttpError;
            state->error =
                !state->statusLine.empty() ? state->statusLine : "HTTP " + std::to_string(state->status);
        }
        curl_multi_remove_handle(m_Multi, easy);
        curl_easy_cleanup(easy);
        Complete(std::move(state));
    }

    // Must be the worker's last use of the State: once the lock is released, the main thread may
    // read its fields.
    void Complete(std::shared_ptr<State> state) {
        std::lock_guard lock(m_Mutex);
        m_Completed.push_back(std::move(state));
    }

    std::mutex m_Mutex;
    std::vector<std::shared_ptr<State>> m_Pending;
    std::vector<std::shared_ptr<State>> m_Completed;
    int m_InFlight = 0;
    bool m_Stop = false;
    CURLM* m_Multi = nullptr;
    std::map<CURL*, std::shared_ptr<State>> m_Active; // worker thread only
    std::thread m_Thread;
};

// The accessors return references, so the empty answer needs an object that outlives the call.
const std::string EMPTY;

} // namespace

std::unique_ptr<WebRequest> WebRequest::Get(std::string url, Callback onCompleted, std::size_t maxBytes) {
    auto state = std::make_shared<State>();
    state->maxBytes = maxBytes;
    state->url = std::move(url);
    state->finalUrl = state->url;
    state->callback = std::move(onCompleted);
    state->connectTimeoutMs = g_ConnectTimeoutMs;
    state->totalTimeoutMs = g_TotalTimeoutMs;
    std::unique_ptr<WebRequest> request(new WebRequest(state));
    Worker::Instance().Start(std::move(state));
    return request;
}

WebRequest::WebRequest(std::shared_ptr<State> state) : m_State(std::move(state)) {
    m_State->owner = this;
}

// Clearing the owner makes DispatchCompleted skip the State even if its transfer has already
// finished; the flag stops one still running.
WebRequest::~WebRequest() {
    m_State->owner = nullptr;
    m_State->abandoned = true;
}

int WebRequest::DispatchCompleted() {
    if (!g_WorkerStarted) {
        return 0;
    }
    int dispatched = 0;
    for (const std::shared_ptr<State>& state : Worker::Instance().TakeCompleted()) {
        // Checked at each turn, because an earlier callback in this same batch may have destroyed
        // the request.
        if (state->owner == nullptr) {
            continue;
        }
        // Set before the callback, so that the accessors it calls already give the result.
        state->done = true;
        ++dispatched;
        // The callback may destroy this request or others; the states stay alive in this list.
        if (state->callback) {
            state->callback(*state->owner);
        }
    }
    return dispatched;
}

int WebRequest::InFlightCount() {
    return g_WorkerStarted ? Worker::Instance().InFlight() : 0;
}

// Zero has curl's own meaning: its default limit for connecting, and no limit for the whole
// transfer.
void WebRequest::SetTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds total) {
    g_ConnectTimeoutMs = static_cast<long>(connect.count());
    g_TotalTimeoutMs = static_cast<long>(total.count());
}

bool WebRequest::IsDone() const {
    return m_State->done;
}

WebRequest::Outcome WebRequest::Result() const {
    return m_State->done ? m_State->outcome : Outcome::Pending;
}

long WebRequest::Status() const {
    return m_State->done ? m_State->status : 0;
}

const std::string& WebRequest::Error() const {
    return m_State->done ? m_State->error : EMPTY;
}

const std::string& WebRequest::Text() const {
    return m_State->done ? m_State->body : EMPTY;
}

// The span points into the request's own body, so it must not be used after the request is
// destroyed.
std::span<const std::uint8_t> WebRequest::Bytes() const {
    const std::string& body = Text();
    return {reinterpret_cast<const std::uint8_t*>(body.data()), body.size()};
}

const std::string& WebRequest::Url() const {
    return m_State->url;
}

const std::string& WebRequest::FinalUrl() const {
    return m_State->done ? m_State->finalUrl : m_State->url;
}

} // namespace engine
