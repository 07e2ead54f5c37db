/*
 * Keeps an ordered list of calls, a tally per name and a version number that tells readers when
 * either may have changed. Record and Clear update them under one mutex and move the version on
 * last, while the list readers get copies made under the lock. A reader can poll the version
 * without locking and fetch again only when it has moved.
 */
#include "platform/CallLog.h"

#include <algorithm>
#include <charconv>

#include "engine/loop/MainThreadQueue.h"

namespace platform {

std::string CallRecord::Text() const {
    std::string text = name + "(";
    for (size_t i = 0; i < args.size(); ++i) {
        if (i > 0) text += ", ";
        text += args[i];
    }
    return text + ")";
}

void CallLog::Record(std::string name, std::vector<std::string> args) {
    const bool offMain = !engine::MainThreadQueue::IsMainThread();
    std::lock_guard lock(mutex_);
    auto counted = counts_.find(name);
    // The tally takes its own copy of the name, because the string is moved into the record two
    // steps later.
    if (counted == counts_.end()) counted = counts_.emplace(name, 0).first;
    ++counted->second;
    calls_.push_back({std::move(name), std::move(args)});
    if (offMain) offMainThread_.push_back(calls_.back());
    MoveOn();
}

std::uint64_t NextVersion() {
    static std::atomic<std::uint64_t> last{0};
    // Relaxed order is enough for unique values, as the increment itself is atomic. The first
    // value handed out is 1.
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

std::vector<CallRecord> CallLog::CallsOffMainThread() const {
    std::lock_guard lock(mutex_);
    return offMainThread_;
}

std::vector<CallRecord> CallLog::Calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

std::vector<std::string> CallLog::Texts() const {
    std::vector<std::string> texts;
    // Calls takes the lock and returns a copy, so this method must not hold the non-recursive
    // mutex itself.
    for (const auto& call : Calls()) texts.push_back(call.Text());
    return texts;
}

std::vector<std::string> CallLog::Names() const {
    std::vector<std::string> names;
    for (const auto& call : Calls()) names.push_back(call.name);
    return names;
}

size_t CallLog::Count(std::string_view name) const {
    std::lock_guard lock(mutex_);
    const auto counted = counts_.find(name);
    return counted != counts_.end() ? counted->second : 0;
}

void CallLog::Clear() {
    std::lock_guard lock(mutex_);
    calls_.clear();
    offMainThread_.clear();
    counts_.clear();
    MoveOn();
}

std::string ArgText(bool value) { return value ? "true" : "false"; }

std::string ArgText(double value) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminating null, so the end of the text comes from result.ptr.
    return std::string(buffer, result.ptr);
}

} // namespace platform
