/*
 * Builds requests for the virtual Send and holds the helpers for checking URLs and looking up
 * headers. Get, Post and Start all end in Send, so a subclass supplies only the transport.
 */
#include "platform/http/HttpClient.h"

#include <algorithm>
#include <cctype>

namespace platform {

namespace {
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // The size check must come first: this form of std::equal reads as many characters of b as a
    // has. The casts matter because std::tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && EqualsIgnoreCase(text.substr(0, prefix.size()), prefix);
}
} // namespace

std::string HttpResponse::Header(std::string_view name) const {
    for (const auto& [key, value] : headers)
        if (EqualsIgnoreCase(key, name)) return value;
    return {};
}

void HttpClient::Get(std::string url, HttpHeaders headers, HttpCallback done) {
    HttpRequest request;
    request.url = std::move(url);
    request.headers = std::move(headers);
    Send(std::move(request), std::move(done));
}

void HttpClient::Post(std::string url, HttpHeaders headers, std::vector<std::uint8_t> body, HttpCallback done) {
    HttpRequest request;
    request.method = "POST";
    request.url = std::move(url);
    request.headers = std::move(headers);
    request.body = std::move(body);
    Send(std::move(request), std::move(done));
}

// The callback shares ownership of the operation, so the caller may drop its pointer before the
// answer arrives.
std::shared_ptr<HttpOperation> HttpClient::Start(HttpRequest request) {
    auto operation = std::make_shared<HttpOperation>();
    Send(std::move(request), [operation](const HttpResponse& response) {
        operation->response_ = response;
        operation->done_ = true;
    });
    return operation;
}

bool IsHttpUrl(std::string_view url) {
    std::string_view rest;
    if (StartsWithIgnoreCase(url, "http://")) rest = url.substr(7);
    else if (StartsWithIgnoreCase(url, "https://")) rest = url.substr(8);
    else return false;
    // A host must follow, and no control characters or blanks anywhere.
    if (rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#') return false;
    return std::none_of(url.begin(), url.end(), [](char c) {
        // Without the cast, a UTF-8 byte such as 0xC3 could be negative as a char and count as a
        // control character.
        auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
}

std::string RefusedUrlError() { return "refused: only http and https URLs are allowed"; }

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

} // namespace platform
