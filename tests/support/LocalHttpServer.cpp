/*
 * Serves HTTP on the loopback interface from a background thread, recording each request it could
 * read and answering with a handler's reply or a plain "ok". The accept thread starts one thread
 * per connection; that thread reads one request, replies and closes the socket. A single mutex
 * guards the handler, the recorded requests, the connection list, the counters and the stop flag.
 * Stop wakes delayed replies and joins the threads, and the destructor calls it, so no thread
 * outlives the server.
 */
#include "tests/support/LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <stdexcept>

namespace support {

namespace {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // The casts matter because tolower is undefined for negative values, which a plain
               // char can hold.
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

int ListenOnLoopback(int& port) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) throw std::runtime_error("LocalHttpServer: socket failed");
    int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port; getsockname below reads back which one it was.
    // Servers running side by side therefore need no agreed numbers.
    address.sin_port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 16) != 0) {
        ::close(fd);
        throw std::runtime_error("LocalHttpServer: cannot listen on 127.0.0.1");
    }
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return fd;
}

/// Reads until the headers are complete and the Content-Length body has arrived.
bool ReadRequest(int fd, ReceivedRequest& request) {
    std::string data;
    char buffer[4096];
    size_t headerEnd = std::string::npos;
    size_t wanted = 0;
    for (;;) {
        // The 4 is the length of the blank-line marker. With headers ending at offset 50 and a
        // Content-Length of 5, reading stops once 59 bytes are in. The body may arrive along with
        // the headers or in later pieces.
        if (headerEnd != std::string::npos && data.size() >= headerEnd + 4 + wanted) break;
        pollfd p{fd, POLLIN, 0};
        // The five seconds apply to each wait, not to the whole request, so a client that keeps
        // sending is not cut off by them.
        if (::poll(&p, 1, 5000) <= 0) return false;
        ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
        if (got <= 0) return false;
        data.append(buffer, static_cast<size_t>(got));
        // Headers and body together may not exceed 1 MiB; a larger request is given up unrecorded
        // and unanswered.
        if (data.size() > (1 << 20)) return false;
        if (headerEnd == std::string::npos && (headerEnd = data.find("\r\n\r\n")) != std::string::npos) {
            std::string_view head(data.data(), headerEnd);
            size_t lineEnd = head.find("\r\n");
            std::string_view first = head.substr(0, lineEnd);
            size_t space1 = first.find(' ');
            size_t space2 = first.find(' ', space1 + 1);
            request.method = std::string(first.substr(0, space1));
            request.target = std::string(first.substr(space1 + 1, space2 - space1 - 1));
            // head ends before the blank line, so the last header has no line break after it; find
            // then returns npos and the loop ends once that line is handled. Lines without a colon
            // are skipped.
            while (lineEnd != std::string_view::npos) {
                head.remove_prefix(lineEnd + 2);
                lineEnd = head.find("\r\n");
                std::string_view line = head.substr(0, lineEnd);
                size_t colon = line.find(':');
                if (colon == std::string_view::npos) continue;
                std::string_view value = line.substr(colon + 1);
                while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
                request.headers.emplace_back(std::string(line.substr(0, colon)), std::string(value));
            }
            std::string length = request.Header("Content-Length");
            // A request without Content-Length counts as having no body and is complete at the
            // blank line.
            wanted = length.empty() ? 0 : std::strtoul(length.c_str(), nullptr, 10);
        }
    }
    request.body = data.substr(headerEnd + 4, wanted);
    return true;
}

void WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a client that
        // has hung up into an error return instead of a SIGPIPE, which would end the whole test
        // process.
        ssize_t sent = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL);
        if (sent <= 0) return;
        data.remove_prefix(static_cast<size_t>(sent));
    }
}

} // namespace

// Names match in any letter case and the first match wins. An absent header and an empty one both
// give an empty string.
std::string ReceivedRequest::Header(std::string_view name) const {
    for (const auto& [key, value] : headers)
        if (EqualsIgnoreCase(key, name)) return value;
    return {};
}

LocalHttpServer::LocalHttpServer(Handler handler) : handler_(std::move(handler)) {
    // The socket listens before the thread starts, so a client may connect as soon as the
    // constructor returns; the connection waits in the backlog until it is accepted.
    listenFd_ = ListenOnLoopback(port_);
    acceptThread_ = std::thread([this] { AcceptLoop(); });
}

LocalHttpServer::~LocalHttpServer() { Stop(); }

std::string LocalHttpServer::Url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

void LocalHttpServer::SetHandler(Handler handler) {
    std::lock_guard lock(mutex_);
    handler_ = std::move(handler);
}

// Returns a copy, as connection threads may append to the list while the caller reads.
std::vector<ReceivedRequest> LocalHttpServer::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

int LocalHttpServer::MaxConcurrent() const {
    std::lock_guard lock(mutex_);
    return maxActive_;
}

// Later calls return at once. The accept thread is joined before its socket is closed, since it
// polls that descriptor, and before the list is taken, so no connection can be added afterwards.
// The joins run without the mutex, which Serve needs in order to finish.
void LocalHttpServer::Stop() {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        stopping_ = true;
    }
    stopSignal_.notify_all();
    if (acceptThread_.joinable()) acceptThread_.join();
    ::close(listenFd_);
    std::vector<std::thread> connections;
    {
        std::lock_guard lock(mutex_);
        connections.swap(connections_);
    }
    for (auto& connection : connections) connection.join();
}

void LocalHttpServer::AcceptLoop() {
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            if (stopping_) return;
        }
        pollfd p{listenFd_, POLLIN, 0};
        // The short timeout brings the loop back to the stop flag about every 20 ms even when
        // nobody connects.
        if (::poll(&p, 1, 20) <= 0) continue;
        int fd = ::accept(listenFd_, nullptr, nullptr);
        if (fd < 0) continue;
        std::lock_guard lock(mutex_);
        connections_.emplace_back([this, fd] { Serve(fd); });
    }
}

// True means the full delay passed, false that the server is stopping. The predicate also covers a
// stop that came before the wait began.
bool LocalHttpServer::WaitOrStop(std::chrono::milliseconds delay) {
    std::unique_lock lock(mutex_);
    return !stopSignal_.wait_for(lock, delay, [this] { return stopping_; });
}

void LocalHttpServer::Serve(int fd) {
    {
        std::lock_guard lock(mutex_);
        // Keeps the highest number of connections served at once; the matching decrement comes
        // after the socket is closed.
        maxActive_ = std::max(maxActive_, ++active_);
    }
    ReceivedRequest request;
    if (ReadRequest(fd, request)) {
        Handler handler;
        {
            std::lock_guard lock(mutex_);
            requests_.push_back(request);
            // The handler is copied and then called without the lock, so it may use Requests or
            // SetHandler itself, and a slow one does not hold up other connections.
            handler = handler_;
        }
        ServerReply reply;
        if (handler) reply = handler(request);
        else reply.body = "ok";
        bool answer = reply.delay.count() == 0 || WaitOrStop(reply.delay);
        // A dropped reply, or a delayed one cut short by Stop, closes the connection without
        // sending a byte.
        if (answer && !reply.drop) {
            std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " " + reply.reason + "\r\n";
            head += "Content-Length: " + std::to_string(reply.body.size()) + "\r\nConnection: close\r\n";
            for (const auto& [name, value] : reply.headers) head += name + ": " + value + "\r\n";
            WriteAll(fd, head + "\r\n" + reply.body);
        }
    }
    ::shutdown(fd, SHUT_RDWR);
    ::close(fd);
    std::lock_guard lock(mutex_);
    --active_;
}

// Takes a port the system picked and closes its socket again, leaving no listener of its own
// there.
int UnusedLocalPort() {
    int port = 0;
    int fd = ListenOnLoopback(port);
    ::close(fd);
    return port;
}

} // namespace support
