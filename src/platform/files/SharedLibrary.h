// A shared library opened with dlopen when it is first needed rather than linked with the
// program, and its functions looked up by name. Kept open for the life of the process.
#pragma once

#include <string>

namespace engine::files {

class SharedLibrary {
public:
    // `soname` is the versioned file name; `name` is what a user installs it as ("libcurl").
    SharedLibrary(const char* soname, const char* name);
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // Sets `function` to the library's function `symbol`. The first one missing (or a library
    // that did not load) leaves it null and is what error() says; later look-ups are skipped.
    template <class F>
    void Resolve(F& function, const char* symbol) {
        if (void* found = Find(symbol)) function = reinterpret_cast<F>(found);
    }

    // Empty while the library and every function asked for so far are there.
    const std::string& error() const { return error_; }

private:
    void* Find(const char* symbol);

    std::string soname_, name_;
    void* handle_ = nullptr;
    std::string error_;
};

}  // namespace engine::files
