#pragma once
// libcurl's entry points, opened from the shared library at the first request
// instead of linked. Linked, it made every start map and relocate the 35
// libraries it depends on (TLS, Kerberos, LDAP, SSH ...), though a run that
// sends nothing never calls it. The headers still give the types and constants.
#include <curl/curl.h>

#include <string>

namespace platform {

/// The functions the HTTP client calls, resolved from one opened library.
struct CurlLibrary {
    decltype(&::curl_global_init) global_init = nullptr;
    decltype(&::curl_easy_init) easy_init = nullptr;
    decltype(&::curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&::curl_easy_setopt) easy_setopt = nullptr;
    decltype(&::curl_easy_perform) easy_perform = nullptr;
    decltype(&::curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&::curl_easy_strerror) easy_strerror = nullptr;
    decltype(&::curl_slist_append) slist_append = nullptr;
    decltype(&::curl_slist_free_all) slist_free_all = nullptr;

    /// The library of that file name, opened, resolved and globally initialised
    /// by the first call for the name (from any thread; later calls wait for it)
    /// and kept for the rest of the process. Null when it cannot be loaded, with
    /// the reason, naming the file, in error; a failed load is not retried.
    static const CurlLibrary* Load(const std::string& file, std::string& error);
};

} // namespace platform
