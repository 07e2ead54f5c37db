#include "platform/http/CurlHttpClient.h"

#include "engine/loop/MainThreadQueue.h"
#include "platform/Settings.h"
#include "platform/http/CurlLibrary.h"

#include <algorithm>
#include <cctype>
#include <mutex>

namespace platform {

namespace {

struct Transfer {
    const CurlHttpOptions* options;
    const std::atomic<bool>* stopping;
    HttpResponse response;
    bool tooLarge = false;
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    size_t bytes = size * count;
    auto& body = transfer->response.body;
    if (body.size() + bytes > transfer->options->maxResponseBytes) {
        transfer->tooLarge = true;
        return 0; // makes libcurl stop with a write error
    }
    body.insert(body.end(), data, data + bytes);
    return bytes;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    size_t bytes = size * count;
    std::string_view line = Trim(std::string_view(data, bytes));
    if (line.starts_with("HTTP/")) {
        // A new status line (after a redirect or an interim answer): only the last answer's headers count.
        transfer->response.headers.clear();
    } else if (size_t colon = line.find(':'); colon != std::string_view::npos && colon > 0) {
        transfer->response.headers.emplace_back(std::string(Trim(line.substr(0, colon))),
                                                std::string(Trim(line.substr(colon + 1))));
    }
    return bytes;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* transfer = static_cast<Transfer*>(user);
    return transfer->stopping->load() ? 1 : 0; // non-zero aborts the transfer
}

bool HasLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

bool ValidMethod(std::string_view method) {
    return !method.empty() &&
           std::all_of(method.begin(), method.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

/// Why a request is refused before it is sent, or empty.
std::string Refusal(const HttpRequest& request) {
    if (!IsHttpUrl(request.url)) return RefusedUrlError();
    if (!ValidMethod(request.method)) return "refused: invalid method";
    for (const auto& [name, value] : request.headers)
        if (name.empty() || HasLineBreak(name) || HasLineBreak(value) || name.find(':') != std::string::npos)
            return "refused: invalid header";
    return {};
}

struct CurlDeleter {
    const CurlLibrary* library;
    void operator()(CURL* handle) const { library->easy_cleanup(handle); }
};
struct SlistDeleter {
    const CurlLibrary* library;
    void operator()(curl_slist* list) const { library->slist_free_all(list); }
};

} // namespace

CurlHttpOptions CurlHttpOptions::FromSettings(const Settings& settings) {
    CurlHttpOptions options;
    options.connectTimeoutMs = std::max(1LL, settings.GetInt("http.connect_timeout_ms"));
    options.timeoutMs = std::max(1LL, settings.GetInt("http.timeout_ms"));
    options.workers = static_cast<int>(std::clamp(settings.GetInt("http.workers"), 1LL, 64LL));
    return options;
}

CurlHttpClient::CurlHttpClient(CurlHttpOptions options) : options_(options) {
    int count = std::max(1, options_.workers);
    for (int i = 0; i < count; ++i) workers_.emplace_back([this] { WorkerLoop(); });
}

CurlHttpClient::~CurlHttpClient() {
    {
        std::lock_guard lock(mutex_);
        shared_->stopping = true;
        jobs_.clear();
    }
    wake_.notify_all();
    for (auto& worker : workers_) worker.join();
}

void CurlHttpClient::Send(HttpRequest request, HttpCallback done) {
    ++shared_->inFlight;
    if (std::string refusal = Refusal(request); !refusal.empty()) {
        HttpResponse response;
        response.error = std::move(refusal);
        Deliver(std::move(response), std::move(done));
        return;
    }
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back({std::move(request), std::move(done)});
    }
    wake_.notify_one();
}

size_t CurlHttpClient::InFlight() const { return shared_->inFlight.load(); }

void CurlHttpClient::Deliver(HttpResponse response, HttpCallback done) const {
    engine::MainThreadQueue::Instance().Post(
        [shared = shared_, response = std::move(response), done = std::move(done)] {
            --shared->inFlight;
            if (!shared->stopping && done) done(response);
        });
}

void CurlHttpClient::WorkerLoop() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return shared_->stopping || !jobs_.empty(); });
            if (shared_->stopping) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        HttpResponse response = Perform(job.request);
        if (shared_->stopping) return;
        Deliver(std::move(response), std::move(job.done));
    }
}

HttpResponse CurlHttpClient::Perform(const HttpRequest& request) const {
    Transfer transfer{&options_, &shared_->stopping, {}, false};
    const CurlLibrary* lib = CurlLibrary::Load(options_.library, transfer.response.error);
    if (!lib) return transfer.response;
    std::unique_ptr<CURL, CurlDeleter> curl(lib->easy_init(), CurlDeleter{lib});
    if (!curl) {
        transfer.response.error = "cannot start a transfer";
        return transfer.response;
    }
    CURL* handle = curl.get();
    char errorText[CURL_ERROR_SIZE] = {};
    long connectTimeout = request.connectTimeoutMs > 0 ? request.connectTimeoutMs : options_.connectTimeoutMs;
    long timeout = request.timeoutMs > 0 ? request.timeoutMs : options_.timeoutMs;

    lib->easy_setopt(handle, CURLOPT_URL, request.url.c_str());
    lib->easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    lib->easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    lib->easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    lib->easy_setopt(handle, CURLOPT_MAXREDIRS, 5L);
    lib->easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    lib->easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    lib->easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    lib->easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, connectTimeout);
    lib->easy_setopt(handle, CURLOPT_TIMEOUT_MS, timeout);
    lib->easy_setopt(handle, CURLOPT_ERRORBUFFER, errorText);
    lib->easy_setopt(handle, CURLOPT_WRITEFUNCTION, OnBody);
    lib->easy_setopt(handle, CURLOPT_WRITEDATA, &transfer);
    lib->easy_setopt(handle, CURLOPT_HEADERFUNCTION, OnHeader);
    lib->easy_setopt(handle, CURLOPT_HEADERDATA, &transfer);
    lib->easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, OnProgress);
    lib->easy_setopt(handle, CURLOPT_XFERINFODATA, &transfer);
    lib->easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);

    if (request.method == "GET") {
        lib->easy_setopt(handle, CURLOPT_HTTPGET, 1L);
    } else if (request.method == "HEAD") {
        lib->easy_setopt(handle, CURLOPT_NOBODY, 1L);
    } else {
        if (request.method != "POST") lib->easy_setopt(handle, CURLOPT_CUSTOMREQUEST, request.method.c_str());
        lib->easy_setopt(handle, CURLOPT_POST, 1L);
        lib->easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        lib->easy_setopt(handle, CURLOPT_POSTFIELDS, request.body.empty() ? "" : reinterpret_cast<const char*>(request.body.data()));
    }

    std::unique_ptr<curl_slist, SlistDeleter> headers(nullptr, SlistDeleter{lib});
    auto append = [lib, &headers](const std::string& line) {
        curl_slist* grown = lib->slist_append(headers.get(), line.c_str());
        if (grown) {
            (void)headers.release();
            headers.reset(grown);
        }
    };
    // The body goes at once; waiting for an interim answer only slows small posts.
    if (request.method != "GET" && request.method != "HEAD") append("Expect:");
    for (const auto& [name, value] : request.headers) append(value.empty() ? name + ";" : name + ": " + value);
    if (headers) lib->easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());

    CURLcode result = lib->easy_perform(handle);
    long status = 0;
    lib->easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    transfer.response.status = status;
    if (result != CURLE_OK) {
        if (transfer.tooLarge) transfer.response.error = "response larger than the client accepts";
        else transfer.response.error = errorText[0] ? errorText : lib->easy_strerror(result);
    } else if (status >= 400) {
        transfer.response.error = "HTTP status " + std::to_string(status);
    }
    return transfer.response;
}

} // namespace platform
