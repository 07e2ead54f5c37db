/*
 * Sends each message that passes the minimum level to standard error and to the registered sinks.
 * One mutex-guarded state holds the sinks, the level and the echo switch. LogCapture registers
 * itself as a sink on construction, unregisters on destruction, and guards its entries with a
 * mutex of its own.
 */
#include "engine/util/Debug.h"

#include <cstdio>
#include <map>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::map<int, Debug::Sink> sinks;
    int nextHandle = 1;
    LogLevel minimum = LogLevel::Info;
    bool echo = true;
};

// Built on the first call, so logging also works from static initialisers in other files.
LogState& State() {
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return "";
    case LogLevel::Warning: return "warning: ";
    case LogLevel::Error: return "error: ";
    }
    return "";
}

} // namespace

void Debug::Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    std::vector<Sink> sinks;
    {
        std::lock_guard lock(s.mutex);
        if (level < s.minimum) return;
        // The precision is needed because a string_view need not end in a null.
        if (s.echo) std::fprintf(stderr, "%s%.*s\n", Prefix(level), int(message.size()), message.data());
        sinks.reserve(s.sinks.size());
        // Copied under the lock but called after its release: the mutex is not recursive, so a
        // sink that logs or adds a sink would otherwise deadlock.
        for (auto& [handle, sink] : s.sinks) sinks.push_back(sink);
    }
    LogEntry entry{level, std::string(message)};
    for (auto& sink : sinks) sink(entry);
}

int Debug::AddSink(Sink sink) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    int handle = s.nextHandle++;
    // Handles count up, so the map's key order runs sinks in the order they were added.
    s.sinks.emplace(handle, std::move(sink));
    return handle;
}

void Debug::RemoveSink(int handle) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // An unknown handle erases nothing.
    s.sinks.erase(handle);
}

void Debug::SetMinimumLevel(LogLevel level) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.minimum = level;
}

void Debug::SetEcho(bool echo) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = echo;
}

LogCapture::LogCapture() {
    handle_ = Debug::AddSink([this](const LogEntry& e) {
        std::lock_guard lock(mutex_);
        entries_.push_back(e);
    });
}

LogCapture::~LogCapture() { Debug::RemoveSink(handle_); }

std::vector<LogEntry> LogCapture::Entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
}

bool LogCapture::Contains(std::string_view needle, LogLevel level) const {
    std::lock_guard lock(mutex_);
    for (auto& e : entries_)
        if (e.level >= level && e.message.find(needle) != std::string::npos) return true;
    return false;
}

// Matches the level exactly, unlike Contains: one warning and one error give Count(Warning) == 1.
size_t LogCapture::Count(LogLevel level) const {
    std::lock_guard lock(mutex_);
    size_t n = 0;
    for (auto& e : entries_)
        if (e.level == level) ++n;
    return n;
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

} // namespace engine
