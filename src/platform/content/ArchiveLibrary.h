// libarchive, loaded the first time a package is unpacked or built rather than with the
// program: a run that installs nothing does not map it and what it pulls in (XML, ICU, ...).
#pragma once

#include <archive.h>
#include <archive_entry.h>

#include <string>

#include "platform/files/SharedLibrary.h"

namespace engine::content {

class ArchiveLibrary {
public:
    static constexpr const char* kSoname = "libarchive.so.13";

    // Loaded once, on first use from any thread. Throws PackageFormatError naming the library
    // and why when it cannot be loaded or lacks a function (each call says so again).
    static const ArchiveLibrary& Get();

    decltype(&archive_read_new) read_new = nullptr;
    decltype(&archive_read_free) read_free = nullptr;
    decltype(&archive_read_support_format_tar) read_support_format_tar = nullptr;
    decltype(&archive_read_support_filter_gzip) read_support_filter_gzip = nullptr;
    decltype(&archive_read_support_filter_none) read_support_filter_none = nullptr;
    decltype(&archive_read_open_filename) read_open_filename = nullptr;
    decltype(&archive_read_open_memory) read_open_memory = nullptr;
    decltype(&archive_read_next_header) read_next_header = nullptr;
    decltype(&archive_read_data) read_data = nullptr;
    decltype(&archive_error_string) error_string = nullptr;
    decltype(&archive_write_new) write_new = nullptr;
    decltype(&archive_write_free) write_free = nullptr;
    decltype(&archive_write_set_format_pax_restricted) write_set_format_pax_restricted = nullptr;
    decltype(&archive_write_add_filter_gzip) write_add_filter_gzip = nullptr;
    decltype(&archive_write_open_filename) write_open_filename = nullptr;
    decltype(&archive_write_header) write_header = nullptr;
    decltype(&archive_write_data) write_data = nullptr;
    decltype(&archive_write_close) write_close = nullptr;
    decltype(&archive_entry_new) entry_new = nullptr;
    decltype(&archive_entry_free) entry_free = nullptr;
    decltype(&archive_entry_pathname) entry_pathname = nullptr;
    decltype(&archive_entry_hardlink) entry_hardlink = nullptr;
    decltype(&archive_entry_symlink) entry_symlink = nullptr;
    decltype(&archive_entry_filetype) entry_filetype = nullptr;
    decltype(&archive_entry_size_is_set) entry_size_is_set = nullptr;
    decltype(&archive_entry_size) entry_size = nullptr;
    decltype(&archive_entry_set_pathname) entry_set_pathname = nullptr;
    decltype(&archive_entry_set_filetype) entry_set_filetype = nullptr;
    decltype(&archive_entry_set_perm) entry_set_perm = nullptr;
    decltype(&archive_entry_set_size) entry_set_size = nullptr;
    decltype(&archive_entry_set_mtime) entry_set_mtime = nullptr;

    ArchiveLibrary(const ArchiveLibrary&) = delete;
    ArchiveLibrary& operator=(const ArchiveLibrary&) = delete;

private:
    ArchiveLibrary();

    files::SharedLibrary library_{kSoname, "libarchive"};
    std::string error_;
};

}  // namespace engine::content
