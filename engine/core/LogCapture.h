#pragma once
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

// Records every log line while it lives; tests assert on what the code logged.
class LogCapture : public ILogSink {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    // silenceStderr keeps captured runs quiet; the default sink comes back when the capture ends.
    explicit LogCapture(bool silenceStderr = true);
    ~LogCapture() override;
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void Write(LogLevel level, std::string_view text) override;

    std::vector<Line> Lines() const;
    std::vector<std::string> Texts(LogLevel level) const;
    // True when some line of this level contains the fragment.
    bool Contains(LogLevel level, std::string_view fragment) const;
    // Number of lines of this level that contain the fragment (an empty fragment counts them all).
    int Count(LogLevel level, std::string_view fragment = {}) const;
    // Error and exception lines, the ones a clean run must not have.
    std::vector<std::string> Errors() const;
    void Clear();

private:
    mutable std::mutex m_Mutex;
    std::vector<Line> m_Lines;
    bool m_SilencedStderr;
};

} // namespace engine
