#include "platform/net/CurlLibrary.h"

#include <dlfcn.h>

#include <stdexcept>

namespace engine::net {

namespace {
struct Missing {
    std::string what;
};
}  // namespace

template <class F>
void CurlLibrary::Resolve(F& function, const char* name) {
    void* found = ::dlsym(handle_, name);
    if (!found) throw Missing{std::string(kSoname) + " has no " + name + " (too old a libcurl?)"};
    function = reinterpret_cast<F>(found);
}

CurlLibrary::CurlLibrary() {
    // Kept for the life of the process: curl's global state and its TLS library stay loaded.
    handle_ = ::dlopen(kSoname, RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        const char* why = ::dlerror();
        // Built piece by piece: GCC 12 takes a chain of + on a literal for an overflow.
        error_ = kSoname;
        error_ += " cannot be loaded (";
        error_ += why ? why : "unknown reason";
        error_ += "); this needs the libcurl package";
        return;
    }
    try {
        decltype(&curl_global_init) global_init = nullptr;
        Resolve(global_init, "curl_global_init");
        Resolve(easy_init, "curl_easy_init");
        Resolve(easy_setopt, "curl_easy_setopt");
        Resolve(easy_getinfo, "curl_easy_getinfo");
        Resolve(easy_cleanup, "curl_easy_cleanup");
        Resolve(easy_strerror, "curl_easy_strerror");
        Resolve(multi_init, "curl_multi_init");
        Resolve(multi_add_handle, "curl_multi_add_handle");
        Resolve(multi_remove_handle, "curl_multi_remove_handle");
        Resolve(multi_perform, "curl_multi_perform");
        Resolve(multi_info_read, "curl_multi_info_read");
        Resolve(multi_poll, "curl_multi_poll");
        Resolve(multi_wakeup, "curl_multi_wakeup");
        Resolve(multi_cleanup, "curl_multi_cleanup");
        if (CURLcode code = global_init(CURL_GLOBAL_DEFAULT); code != CURLE_OK)
        {
            error_ = kSoname;
            error_ += " could not start (error ";
            error_ += std::to_string(static_cast<int>(code));
            error_ += ")";
        }
    } catch (const Missing& missing) {
        error_ = missing.what;
    }
}

const CurlLibrary& CurlLibrary::Get() {
    static const CurlLibrary library;
    if (!library.error_.empty()) throw std::runtime_error(library.error_);
    return library;
}

}  // namespace engine::net
