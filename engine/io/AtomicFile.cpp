#include "engine/io/AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

std::atomic<bool> gStopAfterTemp{false};
std::atomic<bool> gFailNext{false};
std::atomic<unsigned> gCounter{0};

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

// Makes the rename itself durable; failures here do not undo the write.
void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes, std::string* error) {
    if (gFailNext.exchange(false)) return Fail(error, path, "cannot write (injected fault)", 0);
    const std::filesystem::path folder = path.parent_path();
    const std::filesystem::path temp =
        path.string() + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(gCounter++);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return Fail(error, temp, "cannot create", errno);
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
    SyncFolder(folder);
    return true;
}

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

void AtomicFileFaults::StopAfterTempWrite(bool enabled) { gStopAfterTemp = enabled; }
void AtomicFileFaults::FailNextWrite(bool enabled) { gFailNext = enabled; }
void AtomicFileFaults::Reset() {
    gStopAfterTemp = false;
    gFailNext = false;
}

} // namespace engine
