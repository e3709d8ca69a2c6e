/*
 * Fills a table of libarchive function pointers at run time, so that callers reach the library
 * through Get instead of linking to it. The constructor looks up each function by name and keeps
 * any error as text, and Get builds the single instance and throws that text if there is one.
 */
#include "platform/content/ArchiveLibrary.h"

#include "platform/content/PackageFormatError.h"

namespace engine::content {

// Each string must name the same function as the member's decltype: the type comes from the header
// but the lookup goes by the string, so the compiler cannot catch a mismatch.
ArchiveLibrary::ArchiveLibrary() {
    library_.Resolve(read_new, "archive_read_new");
    library_.Resolve(read_free, "archive_read_free");
    library_.Resolve(read_support_format_tar, "archive_read_support_format_tar");
    library_.Resolve(read_support_filter_gzip, "archive_read_support_filter_gzip");
    library_.Resolve(read_support_filter_none, "archive_read_support_filter_none");
    library_.Resolve(read_open_filename, "archive_read_open_filename");
    library_.Resolve(read_open_memory, "archive_read_open_memory");
    library_.Resolve(read_next_header, "archive_read_next_header");
    library_.Resolve(read_data, "archive_read_data");
    library_.Resolve(error_string, "archive_error_string");
    library_.Resolve(write_new, "archive_write_new");
    library_.Resolve(write_free, "archive_write_free");
    library_.Resolve(write_set_format_pax_restricted, "archive_write_set_format_pax_restricted");
    library_.Resolve(write_add_filter_gzip, "archive_write_add_filter_gzip");
    library_.Resolve(write_open_filename, "archive_write_open_filename");
    library_.Resolve(write_header, "archive_write_header");
    library_.Resolve(write_data, "archive_write_data");
    library_.Resolve(write_close, "archive_write_close");
    library_.Resolve(entry_new, "archive_entry_new");
    library_.Resolve(entry_free, "archive_entry_free");
    library_.Resolve(entry_pathname, "archive_entry_pathname");
    library_.Resolve(entry_hardlink, "archive_entry_hardlink");
    library_.Resolve(entry_symlink, "archive_entry_symlink");
    library_.Resolve(entry_filetype, "archive_entry_filetype");
    library_.Resolve(entry_size_is_set, "archive_entry_size_is_set");
    library_.Resolve(entry_size, "archive_entry_size");
    library_.Resolve(entry_set_pathname, "archive_entry_set_pathname");
    library_.Resolve(entry_set_filetype, "archive_entry_set_filetype");
    library_.Resolve(entry_set_perm, "archive_entry_set_perm");
    library_.Resolve(entry_set_size, "archive_entry_set_size");
    library_.Resolve(entry_set_mtime, "archive_entry_set_mtime");
    // Read after the last lookup so that a failure in any of them is seen; new functions have to
    // be resolved above this line.
    error_ = library_.error();
}

const ArchiveLibrary& ArchiveLibrary::Get() {
    // A local static is built once even when threads race to it. Had the constructor thrown, the
    // next call would build it again, so the error is stored and thrown below on each call.
    static const ArchiveLibrary library;
    if (!library.error_.empty()) throw PackageFormatError(library.error_);
    return library;
}

}  // namespace engine::content
