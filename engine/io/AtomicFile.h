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

/// While one lives on a thread, the writes that thread makes leave the sync of each folder they
/// renamed into to the batch's end, which syncs every such folder once: a save that replaces
/// several files in one folder pays one folder sync, not one a file. Each file is still flushed
/// before its rename, so either its old or its new contents survive; the renames are durable
/// once the batch has ended. Batches nest: the outermost one syncs.
class FolderSyncBatch {
public:
    FolderSyncBatch();
    ~FolderSyncBatch();
    FolderSyncBatch(const FolderSyncBatch&) = delete;
    FolderSyncBatch& operator=(const FolderSyncBatch&) = delete;

    /// How many folder syncs the writes have made so far, in or out of batches (for tests).
    static unsigned long long FolderSyncs();

private:
    FolderSyncBatch* outer_;
    std::vector<std::filesystem::path> folders_;
    friend bool WriteFileAtomic(const std::filesystem::path&, std::string_view, std::string*);
};

/// The whole file, or none when it is missing, unreadable, larger than `maxBytes` or not a
/// regular file (a folder, a FIFO, a device: "not a file: PATH"); `error` then names the
/// file and the reason. Opening never waits, whatever the path names.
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
