#pragma once
#include <cstdint>
#include <cstdio>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error, Exception };

std::string_view LogLevelName(LogLevel level);

// A destination for log lines. Sinks are registered by address and must outlive their registration.
class ILogSink {
public:
    virtual ~ILogSink() = default;
    virtual void Write(LogLevel level, std::string_view text) = 0;
};

// The levelled log. Every line goes to each registered sink, in registration order. Thread-safe.
class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    // Logs at exception level: an exception's what(), or a text. Callbacks fail through Guarded (Guarded.h).
    static void Exception(const std::exception& error);
    static void Exception(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    static void AddSink(ILogSink* sink);
    static void RemoveSink(ILogSink* sink);
    // Lines below this level are dropped before reaching sinks.
    static void SetMinimumLevel(LogLevel level);
};

// Writes "[level] text" lines to standard error. Registered by default; Log::RemoveSink silences it.
class StderrLogSink : public ILogSink {
public:
    static StderrLogSink& Default();
    void Write(LogLevel level, std::string_view text) override;
};

// Appends "[level] text" lines to a file, flushing each line so a crash loses nothing already logged.
class FileLogSink : public ILogSink {
public:
    explicit FileLogSink(const std::string& path);
    ~FileLogSink() override;
    FileLogSink(const FileLogSink&) = delete;
    FileLogSink& operator=(const FileLogSink&) = delete;
    bool IsOpen() const { return m_File != nullptr; }
    void Write(LogLevel level, std::string_view text) override;

private:
    std::FILE* m_File = nullptr;
};

// A --log-file for one run: with a path, a FileLogSink added to the log until this goes away; without one,
// nothing.
class ScopedLogFile {
public:
    explicit ScopedLogFile(const std::string& path);
    ~ScopedLogFile();
    ScopedLogFile(const ScopedLogFile&) = delete;
    ScopedLogFile& operator=(const ScopedLogFile&) = delete;

private:
    std::unique_ptr<FileLogSink> m_Sink;
};

} // namespace engine
