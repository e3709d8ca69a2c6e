/*
 * Binds libcurl's functions at run time, then runs its global start-up. The constructor keeps a
 * failure as text instead of throwing, so the static in Get still counts as built and the load is
 * not tried again; Get turns that text into an exception on each call.
 */
#include "platform/net/CurlLibrary.h"

#include <atomic>
#include <stdexcept>

namespace engine::net {

namespace {
std::atomic<bool> curlOpened{false};
}  // namespace

CurlLibrary::CurlLibrary() {
    decltype(&curl_global_init) global_init = nullptr;
    library_.Resolve(global_init, "curl_global_init");
    library_.Resolve(easy_init, "curl_easy_init");
    library_.Resolve(easy_setopt, "curl_easy_setopt");
    library_.Resolve(easy_getinfo, "curl_easy_getinfo");
    library_.Resolve(easy_cleanup, "curl_easy_cleanup");
    library_.Resolve(easy_strerror, "curl_easy_strerror");
    library_.Resolve(multi_init, "curl_multi_init");
    library_.Resolve(multi_add_handle, "curl_multi_add_handle");
    library_.Resolve(multi_remove_handle, "curl_multi_remove_handle");
    library_.Resolve(multi_perform, "curl_multi_perform");
    library_.Resolve(multi_info_read, "curl_multi_info_read");
    library_.Resolve(multi_poll, "curl_multi_poll");
    library_.Resolve(multi_wakeup, "curl_multi_wakeup");
    library_.Resolve(multi_cleanup, "curl_multi_cleanup");
    // A name that did not resolve ends construction here, before global_init is called through a
    // pointer that may still be null.
    if (!library_.error().empty()) {
        error_ = library_.error();
        return;
    }
    if (CURLcode code = global_init(CURL_GLOBAL_DEFAULT); code != CURLE_OK) {
        error_ = kSoname;
        error_ += " could not start (error ";
        error_ += std::to_string(static_cast<int>(code));
        error_ += ")";
    }
}

const CurlLibrary& CurlLibrary::Get() {
    // Set before the load, so a load that fails counts as opened too.
    curlOpened = true;
    static const CurlLibrary library;
    if (!library.error_.empty()) throw std::runtime_error(library.error_);
    return library;
}

bool CurlLibrary::Opened() { return curlOpened.load(); }

}  // namespace engine::net
