#include "platform/files/SharedLibrary.h"

#include <dlfcn.h>

namespace engine::files {

SharedLibrary::SharedLibrary(const char* soname, const char* name) : soname_(soname), name_(name) {
    handle_ = ::dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (handle_) return;
    const char* why = ::dlerror();
    // Built piece by piece: GCC 12 takes a chain of + on a literal for an overflow.
    error_ = soname_;
    error_ += " cannot be loaded (";
    error_ += why ? why : "unknown reason";
    error_ += "); this needs the ";
    error_ += name_;
    error_ += " package";
}

void* SharedLibrary::Find(const char* symbol) {
    if (!error_.empty()) return nullptr;
    void* found = ::dlsym(handle_, symbol);
    if (found) return found;
    error_ = soname_;
    error_ += " has no ";
    error_ += symbol;
    error_ += " (too old a ";
    error_ += name_;
    error_ += "?)";
    return nullptr;
}

}  // namespace engine::files
