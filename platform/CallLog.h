#pragma once
// The ordered record of calls a stand-in received, for tests to read. Each
// entry is the call's name and its arguments written as text, so a test can
// compare a whole sequence at once.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// One call: the operation's name and its arguments as text.
struct CallRecord {
    std::string name;
    std::vector<std::string> args;

    /// "Name(a, b)": the form tests compare against.
    std::string Text() const;
    bool operator==(const CallRecord&) const = default;
};

/// A process-wide sequence for versions of a stand-in's state: each call gives a value no
/// call gave before, so a version seen once names one state of one object.
std::uint64_t NextVersion();

/// Thread-safe. It also notes the calls made off the main thread: game code
/// calls SDKs from the main thread only, so any such call is game code that ran
/// on an SDK's thread.
class CallLog {
public:
    void Record(std::string name, std::vector<std::string> args = {});
    /// Every call so far, oldest first.
    std::vector<CallRecord> Calls() const;
    /// The calls as "Name(a, b)" texts, oldest first.
    std::vector<std::string> Texts() const;
    /// The names of the calls, oldest first.
    std::vector<std::string> Names() const;
    /// How many calls had this name.
    size_t Count(std::string_view name) const;
    /// The calls made from a thread other than the main one, oldest first.
    std::vector<CallRecord> CallsOffMainThread() const;
    void Clear();
    /// Moves on after every call recorded and every clear, to a value no log had before: a
    /// reader that finds the version it saw last knows every count stands as it read it.
    std::uint64_t Version() const { return version_.load(std::memory_order_acquire); }

private:
    void MoveOn() { version_.store(NextVersion(), std::memory_order_release); }

    std::atomic<std::uint64_t> version_{NextVersion()};
    mutable std::mutex mutex_;
    std::vector<CallRecord> calls_;
    std::vector<CallRecord> offMainThread_;
    /// Calls per name, kept as they are recorded: counting is read every frame.
    std::map<std::string, size_t, std::less<>> counts_;
};

/// Argument text of a bool: "true" or "false".
std::string ArgText(bool value);
/// Argument text of a number in its shortest form that reads back ("2.5", "10").
std::string ArgText(double value);

} // namespace platform
