#pragma once
// Whole-file writes that a crash cannot leave half done: the bytes go to a
// temporary file in the same folder, are flushed to the device, and the
// temporary file then replaces the target in one rename. Either the old or
// the new contents survive; never a mixture.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Writes `bytes` to `path` atomically. On failure returns false, fills `error` with a
/// message naming the file, and leaves any existing file untouched. The folder must exist.
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes, std::string* error = nullptr);

/// The whole file, or none when it is missing, unreadable or larger than `maxBytes`
/// (`error` then names the file and the reason).
std::optional<std::string> ReadFileBytes(const std::filesystem::path& path, size_t maxBytes,
                                         std::string* error = nullptr);

/// Whether `name` is a temporary file name WriteFileAtomic makes ("<target>.tmp-<pid>-<n>");
/// sets `pid` to the process that made it.
bool IsAtomicTempFileName(std::string_view name, long* pid = nullptr);

/// Removes the temporary files that writes in `folder` left behind when their process was
/// killed: those made by a process that is no longer alive, by a live process running
/// another program (its id was reused), or under this process's own id (called at start,
/// when none of its writes is in flight). A live process of this program may be writing:
/// its files stay. Returns the files removed.
std::vector<std::filesystem::path> RemoveStaleTempFiles(const std::filesystem::path& folder);

/// Faults injected into the next WriteFileAtomic, for tests. Each fires once, then clears.
struct AtomicFileFaults {
    /// The next write stops as if the process were killed after the temporary file
    /// was written and flushed: the temporary file stays, the target is untouched,
    /// and the write returns false.
    static void StopAfterTempWrite(bool enabled);
    /// The next write fails before touching the disk (a full or read-only device).
    static void FailNextWrite(bool enabled);
    /// Clears both.
    static void Reset();
};

} // namespace engine
