// libcurl, loaded the first time a transfer starts rather than with the program: a run that
// fetches nothing does not map it and the libraries it pulls in (TLS, Kerberos, LDAP, ...).
#pragma once

#include <curl/curl.h>

#include <string>

#include "platform/files/SharedLibrary.h"

namespace engine::net {

class CurlLibrary {
public:
    static constexpr const char* kSoname = "libcurl.so.4";

    // Loaded and initialised once, on first use from any thread. Throws std::runtime_error naming
    // the library and why when it cannot be loaded or lacks a function (each call says so again).
    static const CurlLibrary& Get();
    // Whether Get has been called in this process (the library mapped, or tried).
    static bool Opened();

    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    decltype(&curl_multi_init) multi_init = nullptr;
    decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&curl_multi_perform) multi_perform = nullptr;
    decltype(&curl_multi_info_read) multi_info_read = nullptr;
    decltype(&curl_multi_poll) multi_poll = nullptr;
    decltype(&curl_multi_wakeup) multi_wakeup = nullptr;
    decltype(&curl_multi_cleanup) multi_cleanup = nullptr;

    CurlLibrary(const CurlLibrary&) = delete;
    CurlLibrary& operator=(const CurlLibrary&) = delete;

private:
    CurlLibrary();

    files::SharedLibrary library_{kSoname, "libcurl"};
    std::string error_;
};

}  // namespace engine::net
