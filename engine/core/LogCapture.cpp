/*
 * A log sink that stores the lines it receives for later queries. Construction registers it and
 * can take the stderr sink out; destruction undoes both. Its own mutex guards the lines, and
 * queries return copies or counts, so results stay valid after Clear.
 */
#include "engine/core/LogCapture.h"

namespace engine {

LogCapture::LogCapture(bool silenceStderr) : m_SilencedStderr(silenceStderr) {
    if (m_SilencedStderr) {
        Log::RemoveSink(&StderrLogSink::Default());
    }
    Log::AddSink(this);
}

LogCapture::~LogCapture() {
    // Comes first: RemoveSink waits for a write in progress on another thread, and none can start
    // afterwards.
    Log::RemoveSink(this);
    if (m_SilencedStderr) {
        Log::AddSink(&StderrLogSink::Default());
    }
}

void LogCapture::Write(LogLevel level, std::string_view text) {
    std::lock_guard lock(m_Mutex);
    m_Lines.push_back({level, std::string(text)});
}

std::vector<LogCapture::Line> LogCapture::Lines() const {
    std::lock_guard lock(m_Mutex);
    return m_Lines;
}

std::vector<std::string> LogCapture::Texts(LogLevel level) const {
    std::lock_guard lock(m_Mutex);
    std::vector<std::string> texts;
    for (const Line& line : m_Lines) {
        if (line.level == level) {
            texts.push_back(line.text);
        }
    }
    return texts;
}

// Takes no lock itself, since Count locks m_Mutex and it is not recursive.
bool LogCapture::Contains(LogLevel level, std::string_view fragment) const { return Count(level, fragment) > 0; }

int LogCapture::Count(LogLevel level, std::string_view fragment) const {
    std::lock_guard lock(m_Mutex);
    int count = 0;
    for (const Line& line : m_Lines) {
        // A line counts once, however often the fragment occurs in it.
        if (line.level == level && line.text.find(fragment) != std::string::npos) {
            ++count;
        }
    }
    return count;
}

std::vector<std::string> LogCapture::Errors() const {
    std::lock_guard lock(m_Mutex);
    std::vector<std::string> errors;
    for (const Line& line : m_Lines) {
        if (line.level == LogLevel::Error || line.level == LogLevel::Exception) {
            errors.push_back(line.text);
        }
    }
    return errors;
}

void LogCapture::Clear() {
    std::lock_guard lock(m_Mutex);
    m_Lines.clear();
}

} // namespace engine
