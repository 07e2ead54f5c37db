/*
 * Notes the first SIGINT or SIGTERM in a global and lets ordinary code act on it later. The
 * handler also writes a byte to a pipe, whose read end ConsoleInput polls beside standard input,
 * so a wait for typing ends at once. QuitRequested passes the noted signal on to
 * engine::Application, outside the handler.
 */
#include "app/QuitSignals.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <iostream>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include "engine/io/Application.h"

namespace app {
namespace {

// Process-wide by nature: a signal handler can reach nothing else. Only lock-free
// atomics and write(2) are touched from the handler.
std::atomic<int> gSignal{0};
std::atomic<int> gWakeWrite{-1};
std::atomic<int> gWakeRead{-1};
static_assert(std::atomic<int>::is_always_lock_free);

extern "C" void NoteQuitSignal(int signal) {
    // write can change errno, and the interrupted code may be about to read its own value.
    const int saved = errno;
    int expected = 0;
    // The first signal is kept: SIGTERM after SIGINT leaves SIGINT. It is stored before the write,
    // so a reader woken by the pipe already finds it.
    gSignal.compare_exchange_strong(expected, signal);
    const int fd = gWakeWrite.load();
    if (fd >= 0) {
        const char byte = 1;
        [[maybe_unused]] ssize_t n = ::write(fd, &byte, 1);
    }
    errno = saved;
}

} // namespace

void InstallQuitSignals() {
    int fds[2];
    // A second call keeps the first pipe. If no pipe can be made, both ends stay -1 and the
    // handlers are still installed.
    if (gWakeWrite.load() < 0 && ::pipe2(fds, O_NONBLOCK | O_CLOEXEC) == 0) {
        gWakeRead = fds[0];
        gWakeWrite = fds[1];
    }
    struct sigaction action = {};
    action.sa_handler = NoteQuitSignal;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a read waiting for input returns, and the first signal puts the
    // default action back, so a second one ends a quit path that hangs.
    action.sa_flags = SA_RESETHAND;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

int QuitSignal() {
    return gSignal.load();
}

std::string SignalName(int signal) {
    switch (signal) {
    case SIGINT:
        return "SIGINT";
    case SIGTERM:
        return "SIGTERM";
    default:
        return "signal " + std::to_string(signal);
    }
}

bool QuitRequested() {
    if (QuitSignal() != 0 && !engine::Application::IsQuitRequested()) engine::Application::Quit();
    return engine::Application::IsQuitRequested();
}

ConsoleInput::ConsoleInput(std::istream& in) : in_(in), fromDescriptor_(&in == &std::cin) {}

std::optional<std::string> ConsoleInput::Next() {
    if (!fromDescriptor_) {
        std::string line;
        if (QuitSignal() != 0 || !std::getline(in_, line)) return std::nullopt;
        return line;
    }
    while (true) {
        if (QuitSignal() != 0) return std::nullopt;
        if (size_t end = buffered_.find('\n'); end != std::string::npos) {
            std::string line = buffered_.substr(0, end);
            // Erasing end + 1 characters drops the line break too, so the next search starts at
            // the following line.
            buffered_.erase(0, end + 1);
            return line;
        }
        if (ended_) {
            // Text after the last line break is still handed out once as a line; the call after
            // that finds the buffer empty.
            if (buffered_.empty()) return std::nullopt;
            return std::exchange(buffered_, std::string());
        }
        pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {gWakeRead.load(), POLLIN, 0}};
        const nfds_t count = fds[1].fd >= 0 ? 2 : 1;
        if (::poll(fds, count, -1) < 0) {
            if (errno == EINTR) continue;
            ended_ = true;
            continue;
        }
        if (count == 2 && (fds[1].revents & POLLIN)) continue; // the signal is noted: seen above
        // Any event goes on to the read, not just POLLIN: a closed pipe may report only POLLHUP,
        // and read then returns 0 for the end.
        if (fds[0].revents == 0) continue;
        char chunk[4096];
        const ssize_t n = ::read(STDIN_FILENO, chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN) continue;
            ended_ = true;
        } else if (n == 0) {
            ended_ = true;
        } else {
            buffered_.append(chunk, static_cast<size_t>(n));
        }
    }
}

} // namespace app
