#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for tests: it listens on a free port,
// records every request and answers from a handler (status, headers, body, a
// delay, or dropping the connection without an answer). One thread per
// connection, so tests can see several requests in flight.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace support {

struct ReceivedRequest {
    std::string method;
    /// Path and query as sent ("/v2/key/init").
    std::string target;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;

    /// The first header of that name (case-insensitive), or empty.
    std::string Header(std::string_view name) const;
};

struct ServerReply {
    int status = 200;
    std::string reason = "OK";
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    /// Wait this long before answering (cut short when the server stops).
    std::chrono::milliseconds delay{0};
    /// Close the connection without answering.
    bool drop = false;
};

class LocalHttpServer {
public:
    using Handler = std::function<ServerReply(const ReceivedRequest&)>;

    /// Starts listening; without a handler every request gets 200 "ok".
    explicit LocalHttpServer(Handler handler = {});
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    int Port() const { return port_; }
    /// "http://127.0.0.1:<port>" followed by path.
    std::string Url(std::string_view path = "/") const;
    void SetHandler(Handler handler);
    /// Every complete request received so far, in arrival order.
    std::vector<ReceivedRequest> Requests() const;
    /// The most connections that were being answered at the same moment.
    int MaxConcurrent() const;
    /// Stops accepting and waits for every connection to finish.
    void Stop();

private:
    void AcceptLoop();
    void Serve(int fd);
    bool WaitOrStop(std::chrono::milliseconds delay);

    mutable std::mutex mutex_;
    std::condition_variable stopSignal_;
    Handler handler_;
    std::vector<ReceivedRequest> requests_;
    std::vector<std::thread> connections_;
    int listenFd_ = -1;
    int port_ = 0;
    int active_ = 0;
    int maxActive_ = 0;
    bool stopping_ = false;
    std::thread acceptThread_;
};

/// Free port that nothing listens on (bound, then released), for connection-refused cases.
int UnusedLocalPort();

} // namespace support
