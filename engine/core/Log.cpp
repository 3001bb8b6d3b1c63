/*
 * Sends levelled lines of text to a list of registered sinks, with stderr as the first one. The
 * shorthand calls all pass through Log::Write, which filters by level and then calls the sinks
 * under one lock. That lock also covers registration, so sinks are not called by two threads at
 * once through the log.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <vector>

namespace engine {
namespace {

struct LogState {
    // Recursive because a sink called under the lock may log or unregister itself on the same
    // thread; a plain mutex could not be taken again.
    std::recursive_mutex mutex;
    // Default() finishes building its static sink before this state is complete, so at exit the
    // sink is destroyed after the state that points to it.
    std::vector<ILogSink*> sinks{&StderrLogSink::Default()};
    LogLevel minimum = LogLevel::Info;
};

LogState& State() {
    static LogState state;
    return state;
}

} // namespace

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    case LogLevel::Exception: return "exception";
    }
    return "?";
}

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }
void Log::Exception(const std::exception& error) { Write(LogLevel::Exception, error.what()); }
void Log::Exception(std::string_view text) { Write(LogLevel::Exception, text); }

void Log::Write(LogLevel level, std::string_view text) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // Relies on the enumerators rising in severity: with minimum Warning, Info is dropped while
    // Error and Exception pass.
    if (level < state.minimum) {
        return;
    }
    // A sink may log or unregister itself while writing; iterate over a copy.
    const std::vector<ILogSink*> sinks = state.sinks;
    for (ILogSink* sink : sinks) {
        sink->Write(level, text);
    }
}

void Log::AddSink(ILogSink* sink) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // Adding a sink twice keeps one entry, so lines are not doubled and one RemoveSink is enough.
    if (std::find(state.sinks.begin(), state.sinks.end(), sink) == state.sinks.end()) {
        state.sinks.push_back(sink);
    }
}

void Log::RemoveSink(ILogSink* sink) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    std::erase(state.sinks, sink);
}

void Log::SetMinimumLevel(LogLevel level) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.minimum = level;
}

StderrLogSink& StderrLogSink::Default() {
    static StderrLogSink sink;
    return sink;
}

void StderrLogSink::Write(LogLevel level, std::string_view text) {
    // A string_view need not end in a null, so the length is passed as the precision.
    std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(LogLevelName(level).size()),
                 LogLevelName(level).data(), static_cast<int>(text.size()), text.data());
}

FileLogSink::FileLogSink(const std::string& path) : m_File(std::fopen(path.c_str(), "a")) {}

FileLogSink::~FileLogSink() {
    if (m_File) {
        std::fclose(m_File);
    }
}

void FileLogSink::Write(LogLevel level, std::string_view text) {
    // If the file could not be opened, lines are dropped silently; IsOpen tells.
    if (!m_File) {
        return;
    }
    std::fprintf(m_File, "[%.*s] %.*s\n", static_cast<int>(LogLevelName(level).size()),
                 LogLevelName(level).data(), static_cast<int>(text.size()), text.data());
    std::fflush(m_File);
}

ScopedLogFile::ScopedLogFile(const std::string& path) {
    if (!path.empty()) {
        m_Sink = std::make_unique<FileLogSink>(path);
        Log::AddSink(m_Sink.get());
    }
}

ScopedLogFile::~ScopedLogFile() {
    if (m_Sink) {
        // Unregisters first; m_Sink is destroyed after this body, when the log no longer points to
        // it.
        Log::RemoveSink(m_Sink.get());
    }
}

} // namespace engine
