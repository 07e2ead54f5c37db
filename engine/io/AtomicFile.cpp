/*
 * Replaces whole files through a temporary sibling, reads files back under a size limit, and
 * clears temporary files that dead processes left. A write runs in a fixed order: create the
 * temporary file, write, fsync, close, rename, then sync the folder. A FolderSyncBatch on the
 * writing thread defers that last step to the end of the outermost batch. The temporary name
 * carries the process id and a counter, and RemoveStaleTempFiles reads the id back to decide
 * whether the file is abandoned.
 */
#include "engine/io/AtomicFile.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

std::atomic<bool> gStopAfterTemp{false};
std::atomic<bool> gFailNext{false};
std::atomic<unsigned> gCounter{0};
std::atomic<unsigned long long> gFolderSyncs{0};
// Per thread: the platform stand-ins write from threads of their own, outside any batch.
thread_local FolderSyncBatch* tBatch = nullptr;

// Returns false in every case, so a bool caller can return the call itself. With err 0 the
// system's reason is left out of the message.
bool Fail(std::string* error, const std::filesystem::path& path, std::string_view what, int err) {
    if (error) {
        *error = std::string(what) + " " + path.string();
        if (err != 0) *error += ": " + std::string(std::strerror(err));
    }
    return false;
}

// Writes everything, retrying short writes and interruptions.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// The program a live process runs, or none when it cannot be told (another user's process).
std::optional<std::filesystem::path> ProgramOf(const std::string& pid) {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/" + pid + "/exe", ec);
    if (ec) return std::nullopt;
    return exe;
}

// Whether a temporary file of process `pid` is left over from a killed write.
bool IsStale(long pid) {
    if (pid == static_cast<long>(::getpid())) return true;
    // kill treats 0 and negative ids as process groups, and the cast to pid_t would cut a larger
    // value, so both are settled before the call.
    if (pid <= 0 || pid > std::numeric_limits<pid_t>::max()) return true; // no process has that id
    if (::kill(static_cast<pid_t>(pid), 0) != 0) return errno == ESRCH;   // EPERM: alive, another user's
    const auto theirs = ProgramOf(std::to_string(pid));
    const auto ours = ProgramOf("self");
    // When either program cannot be told, the file counts as in use and stays.
    return theirs && ours && *theirs != *ours;
}

// Makes the rename itself durable; failures here do not undo the write.
void SyncFolder(const std::filesystem::path& folder) {
    ++gFolderSyncs;
    // A bare file name such as "prefs.json" has an empty parent path, which here stands for the
    // current folder.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes, std::string* error) {
    if (gFailNext.exchange(false)) return Fail(error, path, "cannot write (injected fault)", 0);
    const std::filesystem::path folder = path.parent_path();
    // The temporary file sits beside the target because rename cannot cross filesystems.
    // "prefs.json" becomes, say, "prefs.json.tmp-4321-0"; the counter keeps apart the writes of
    // one process, on different threads too.
    const std::filesystem::path temp =
        path.string() + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(gCounter++);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return Fail(error, temp, "cannot create", errno);
    // The bytes must reach the device before the rename, or a crash could leave the target's name
    // on an incomplete file. errno is copied before the cleanup because close and unlink may
    // change it.
    if (!WriteAll(fd, bytes) || ::fsync(fd) != 0) {
        const int err = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        return Fail(error, temp, "cannot write", err);
    }
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        return Fail(error, temp, "cannot write", err);
    }
    if (gStopAfterTemp.exchange(false)) return Fail(error, path, "stopped before replacing (injected fault)", 0);
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        return Fail(error, path, "cannot replace", err);
    }
    // tBatch is the innermost batch, so the loop climbs to the one without an outer_. A folder is
    // listed there once, however many files were renamed into it.
    if (FolderSyncBatch* batch = tBatch) {
        while (batch->outer_ != nullptr) batch = batch->outer_;
        auto& folders = batch->folders_;
        if (std::find(folders.begin(), folders.end(), folder) == folders.end()) folders.push_back(folder);
    } else {
        SyncFolder(folder);
    }
    return true;
}

// outer_ is set before the body runs, so it holds the enclosing batch or null. The links form a
// stack: batches must end in reverse order, on the thread that began them.
FolderSyncBatch::FolderSyncBatch() : outer_(tBatch) { tBatch = this; }

FolderSyncBatch::~FolderSyncBatch() {
    // An inner batch has an empty list, since writes record in the outermost one, so its loop does
    // nothing.
    tBatch = outer_;
    for (const std::filesystem::path& folder : folders_)
        SyncFolder(folder);
}

unsigned long long FolderSyncBatch::FolderSyncs() { return gFolderSyncs.load(); }

std::optional<std::string> ReadFileBytes(const std::filesystem::path& path, size_t maxBytes, std::string* error) {
    // Without O_NONBLOCK opening a FIFO waits for a writer, and a terminal may become ours;
    // the kind of file is checked on the open descriptor, so nothing can swap it in between.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        const int err = errno;
        struct stat info {};
        if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
            Fail(error, path, "not a file:", 0);  // a socket cannot even be opened
        else
            Fail(error, path, "cannot open", err);
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        Fail(error, path, "not a file:", 0);
        return std::nullopt;
    }
    if (static_cast<uint64_t>(info.st_size) > maxBytes) {
        ::close(fd);
        Fail(error, path, "larger than " + std::to_string(maxBytes) + " bytes:", 0);
        return std::nullopt;
    }
    std::string bytes;
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int err = errno;
            ::close(fd);
            Fail(error, path, "cannot read", err);
            return std::nullopt;
        }
        if (n == 0) break;
        // The file may grow after its size was checked, so the limit is applied to the bytes
        // received too. A file of exactly maxBytes passes.
        if (bytes.size() + static_cast<size_t>(n) > maxBytes) {
            ::close(fd);
            Fail(error, path, "larger than " + std::to_string(maxBytes) + " bytes:", 0);
            return std::nullopt;
        }
        bytes.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return bytes;
}

bool IsAtomicTempFileName(std::string_view name, long* pid) {
    // "prefs.json.tmp-4321-7" splits into process 4321 and counter 7. Taking the last mark allows
    // a target whose own name contains ".tmp-"; a mark at 0 has no target name before it.
    const size_t mark = name.rfind(".tmp-");
    if (mark == std::string_view::npos || mark == 0) return false;
    std::string_view rest = name.substr(mark + 5);
    const size_t dash = rest.find('-');
    if (dash == std::string_view::npos) return false;
    auto digits = [](std::string_view part, long* value) {
        long v = 0;
        auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), v);
        // from_chars accepts a minus sign and stops at the first non-digit, so signs and leftover
        // text are rejected here; overflow shows in ec.
        if (part.empty() || ec != std::errc() || end != part.data() + part.size() || part[0] == '-' ||
            part[0] == '+')
            return false;
        if (value) *value = v;
        return true;
    };
    return digits(rest.substr(0, dash), pid) && digits(rest.substr(dash + 1), nullptr);
}

std::vector<std::filesystem::path> RemoveStaleTempFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> removed;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        long pid = 0;
        if (!IsAtomicTempFileName(it->path().filename().string(), &pid)) continue;
        std::error_code typeError;
        // Only files: this writer never makes folders or links.
        if (it->symlink_status(typeError).type() != std::filesystem::file_type::regular) continue;
        if (!IsStale(pid)) continue;
        // A separate error code keeps a failed removal from ending the loop, whose condition tests
        // ec.
        std::error_code removeError;
        if (std::filesystem::remove(it->path(), removeError)) removed.push_back(it->path());
    }
    return removed;
}

void AtomicFileFaults::StopAfterTempWrite(bool enabled) { gStopAfterTemp = enabled; }
void AtomicFileFaults::FailNextWrite(bool enabled) { gFailNext = enabled; }
void AtomicFileFaults::Reset() {
    gStopAfterTemp = false;
    gFailNext = false;
}

} // namespace engine
