#pragma once
// How a stand-in reads and writes its own state under its lock: a copy goes out,
// so no reader holds a reference into state an SDK thread may change.
#include <mutex>
#include <utility>

namespace platform {

/// A copy of `value`, read under `mutex`.
template <class T>
T ReadLocked(std::mutex& mutex, const T& value) {
    std::lock_guard lock(mutex);
    return value;
}

/// Sets `member` to `value` under `mutex`.
template <class T, class V>
void WriteLocked(std::mutex& mutex, T& member, V&& value) {
    std::lock_guard lock(mutex);
    member = std::forward<V>(value);
}

} // namespace platform
