#pragma once
// Logging with levels. Messages go to standard error (unless silenced) and to
// any sinks; tests add a LogCapture to read what was logged.
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

struct LogEntry {
    LogLevel level;
    std::string message;
};

class Debug {
public:
    using Sink = std::function<void(const LogEntry&)>;

    static void Log(std::string_view message) { Write(LogLevel::Info, message); }
    static void LogWarning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void LogError(std::string_view message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, std::string_view message);

    /// Adds a sink that sees every entry; returns a handle for RemoveSink. Thread-safe.
    static int AddSink(Sink sink);
    static void RemoveSink(int handle);

    /// Entries below this level are dropped (default Info).
    static void SetMinimumLevel(LogLevel level);
    /// Whether entries are echoed to standard error (default true).
    static void SetEcho(bool echo);
};

/// Collects every entry logged while it lives. For tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogEntry> Entries() const;
    /// True when some entry at or above `level` contains `needle`.
    bool Contains(std::string_view needle, LogLevel level = LogLevel::Info) const;
    size_t Count(LogLevel level) const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<LogEntry> entries_;
    int handle_;
};

} // namespace engine
