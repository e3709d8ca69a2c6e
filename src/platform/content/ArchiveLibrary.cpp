#include "platform/content/ArchiveLibrary.h"

#include <dlfcn.h>

#include "platform/content/PackageFormatError.h"

namespace engine::content {

namespace {
struct MissingArchiveFunction {
    std::string what;
};
}  // namespace

template <class F>
void ArchiveLibrary::Resolve(F& function, const char* name) {
    void* found = ::dlsym(handle_, name);
    if (!found) throw MissingArchiveFunction{std::string(kSoname) + " has no " + name + " (too old a libarchive?)"};
    function = reinterpret_cast<F>(found);
}

ArchiveLibrary::ArchiveLibrary() {
    handle_ = ::dlopen(kSoname, RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        const char* why = ::dlerror();
        // Built piece by piece: GCC 12 takes a chain of + on a literal for an overflow.
        error_ = kSoname;
        error_ += " cannot be loaded (";
        error_ += why ? why : "unknown reason";
        error_ += "); this needs the libarchive package";
        return;
    }
    try {
        Resolve(read_new, "archive_read_new");
        Resolve(read_free, "archive_read_free");
        Resolve(read_support_format_tar, "archive_read_support_format_tar");
        Resolve(read_support_filter_gzip, "archive_read_support_filter_gzip");
        Resolve(read_support_filter_none, "archive_read_support_filter_none");
        Resolve(read_open_filename, "archive_read_open_filename");
        Resolve(read_open_memory, "archive_read_open_memory");
        Resolve(read_next_header, "archive_read_next_header");
        Resolve(read_data, "archive_read_data");
        Resolve(error_string, "archive_error_string");
        Resolve(write_new, "archive_write_new");
        Resolve(write_free, "archive_write_free");
        Resolve(write_set_format_pax_restricted, "archive_write_set_format_pax_restricted");
        Resolve(write_add_filter_gzip, "archive_write_add_filter_gzip");
        Resolve(write_open_filename, "archive_write_open_filename");
        Resolve(write_header, "archive_write_header");
        Resolve(write_data, "archive_write_data");
        Resolve(write_close, "archive_write_close");
        Resolve(entry_new, "archive_entry_new");
        Resolve(entry_free, "archive_entry_free");
        Resolve(entry_pathname, "archive_entry_pathname");
        Resolve(entry_hardlink, "archive_entry_hardlink");
        Resolve(entry_symlink, "archive_entry_symlink");
        Resolve(entry_filetype, "archive_entry_filetype");
        Resolve(entry_size_is_set, "archive_entry_size_is_set");
        Resolve(entry_size, "archive_entry_size");
        Resolve(entry_set_pathname, "archive_entry_set_pathname");
        Resolve(entry_set_filetype, "archive_entry_set_filetype");
        Resolve(entry_set_perm, "archive_entry_set_perm");
        Resolve(entry_set_size, "archive_entry_set_size");
        Resolve(entry_set_mtime, "archive_entry_set_mtime");
    } catch (const MissingArchiveFunction& missing) {
        error_ = missing.what;
    }
}

const ArchiveLibrary& ArchiveLibrary::Get() {
    static const ArchiveLibrary library;
    if (!library.error_.empty()) throw PackageFormatError(library.error_);
    return library;
}

}  // namespace engine::content
