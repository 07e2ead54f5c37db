#include "platform/http/CurlLibrary.h"

#include "platform/SharedLibrary.h"

#include <map>
#include <memory>
#include <mutex>

namespace platform {

namespace {

struct Loaded {
    std::unique_ptr<CurlLibrary> library;
    std::string error;
};

Loaded Open(const std::string& file) {
    Loaded result;
    // Never closed: libcurl keeps process-wide state (TLS, resolver threads)
    // that must outlive every transfer, and the client may be made again.
    void* handle = OpenSharedLibrary(file, result.error);
    if (!handle) return result;
    auto library = std::make_unique<CurlLibrary>();
    auto find = [&](const char* name, auto& function) {
        return FindFunction(handle, file, name, function, result.error);
    };
    if (!find("curl_global_init", library->global_init) || !find("curl_easy_init", library->easy_init) ||
        !find("curl_easy_cleanup", library->easy_cleanup) || !find("curl_easy_setopt", library->easy_setopt) ||
        !find("curl_easy_perform", library->easy_perform) || !find("curl_easy_getinfo", library->easy_getinfo) ||
        !find("curl_easy_strerror", library->easy_strerror) ||
        !find("curl_slist_append", library->slist_append) ||
        !find("curl_slist_free_all", library->slist_free_all))
        return result;
    if (CURLcode code = library->global_init(CURL_GLOBAL_DEFAULT); code != CURLE_OK) {
        result.error = "cannot initialise " + file + ": " + library->easy_strerror(code);
        return result;
    }
    result.library = std::move(library);
    return result;
}

} // namespace

const CurlLibrary* CurlLibrary::Load(const std::string& file, std::string& error) {
    // One lock over the open and the global initialisation: libcurl's global
    // initialisation must not run on two threads at once.
    // Never destroyed: a transfer still running while the process exits calls
    // through what it holds.
    static std::mutex mutex;
    static auto& loaded = *new std::map<std::string, Loaded, std::less<>>;
    std::lock_guard lock(mutex);
    auto found = loaded.find(file);
    if (found == loaded.end()) found = loaded.emplace(file, Open(file)).first;
    if (!found->second.library) error = found->second.error;
    return found->second.library.get();
}

} // namespace platform
