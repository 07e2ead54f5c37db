#include "platform/http/CurlLibrary.h"

#include <dlfcn.h>

#include <map>
#include <memory>
#include <mutex>

namespace platform {

namespace {

struct Loaded {
    std::unique_ptr<CurlLibrary> library;
    std::string error;
};

/// Resolves one entry point; false (with the reason) when the library lacks it.
template <class Function>
bool Resolve(void* handle, const char* name, Function& function, std::string& error) {
    void* address = dlsym(handle, name);
    if (!address) {
        error = std::string("lacks ") + name;
        return false;
    }
    function = reinterpret_cast<Function>(address);
    return true;
}

Loaded Open(const std::string& file) {
    Loaded result;
    // Never closed: libcurl keeps process-wide state (TLS, resolver threads)
    // that must outlive every transfer, and the client may be made again.
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        result.error = "cannot load " + file + (why ? std::string(": ") + why : std::string());
        return result;
    }
    auto library = std::make_unique<CurlLibrary>();
    std::string missing;
    if (!Resolve(handle, "curl_global_init", library->global_init, missing) ||
        !Resolve(handle, "curl_easy_init", library->easy_init, missing) ||
        !Resolve(handle, "curl_easy_cleanup", library->easy_cleanup, missing) ||
        !Resolve(handle, "curl_easy_setopt", library->easy_setopt, missing) ||
        !Resolve(handle, "curl_easy_perform", library->easy_perform, missing) ||
        !Resolve(handle, "curl_easy_getinfo", library->easy_getinfo, missing) ||
        !Resolve(handle, "curl_easy_strerror", library->easy_strerror, missing) ||
        !Resolve(handle, "curl_slist_append", library->slist_append, missing) ||
        !Resolve(handle, "curl_slist_free_all", library->slist_free_all, missing)) {
        result.error = "cannot use " + file + ": it " + missing;
        return result;
    }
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
