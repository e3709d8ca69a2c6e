/*
 * Reads a tar archive entry by entry through libarchive and checks each entry against the manifest
 * before counting it as unpacked. Both public methods open a fresh reader and pass it to Run,
 * which does the checking and, when a target folder is given, the writing. The set of unpacked
 * paths outlives a call, so archives of one package go through the same object one after another.
 * A failure throws and may leave files behind in the target folder, so the caller should unpack
 * into a folder it can discard.
 */
#include "platform/content/ArchiveUnpacker.h"

#include <fcntl.h>
#include <unistd.h>

#include <memory>
#include <string_view>

#include "platform/content/ArchiveLibrary.h"
#include "platform/content/Ed25519.h"
#include "platform/content/PackageFormatError.h"
#include "platform/content/Sha256.h"

namespace engine::content {

namespace {
struct ReaderFree {
    void operator()(::archive* a) const { ArchiveLibrary::Get().read_free(a); }
};
using Reader = std::unique_ptr<::archive, ReaderFree>;

// Returns a reader with its formats chosen but nothing opened yet. libarchive recognises only the
// formats enabled here, so another kind of archive fails at open or at its first header.
Reader NewReader() {
    const ArchiveLibrary& lib = ArchiveLibrary::Get();
    Reader r(lib.read_new());
    if (!r) throw PackageFormatError("the archive reader could not start");
    // Only what the package format is: tar, plain or gzip-compressed.
    lib.read_support_format_tar(r.get());
    lib.read_support_filter_gzip(r.get());
    lib.read_support_filter_none(r.get());
    return r;
}

class OutFile {
public:
    // O_EXCL makes the open fail when the name already exists, so a file is never overwritten. The
    // failure shows only through ok().
    explicit OutFile(const std::filesystem::path& file) : fd_(::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644)) {}
    // Closes the descriptor when an exception skips Close(); the partly written file stays on
    // disk.
    ~OutFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    bool ok() const { return fd_ >= 0; }
    // write() may take fewer bytes than asked: if 4096 of 65536 are taken, the loop goes on with
    // the other 61440.
    bool Write(const char* data, std::size_t n) {
        while (n > 0) {
            ssize_t w = ::write(fd_, data, n);
            if (w <= 0) return false;
            data += w;
            n -= static_cast<std::size_t>(w);
        }
        return true;
    }
    // Reports success only if the data reached the disk and the descriptor closed cleanly. close()
    // stands left of the && so that it runs even after a failed fsync, and -1 keeps the destructor
    // from closing again.
    bool Close() {
        bool ok = ::fsync(fd_) == 0;
        ok = ::close(fd_) == 0 && ok;
        fd_ = -1;
        return ok;
    }

private:
    int fd_;
};

// A tar may name folders with a trailing "/" and files with a leading "./".
std::string Normalised(std::string_view name) {
    while (name.starts_with("./")) name.remove_prefix(2);
    // Just one slash is dropped: "./maps/" becomes "maps", while "maps//" becomes "maps/".
    if (name.ends_with('/')) name.remove_suffix(1);
    return std::string(name);
}
}  // namespace

void ArchiveUnpacker::Unpack(const std::filesystem::path& archive, const std::filesystem::path& into) {
    Reader r = NewReader();
    const ArchiveLibrary& lib = ArchiveLibrary::Get();
    if (lib.read_open_filename(r.get(), archive.c_str(), 1 << 16) != ARCHIVE_OK) {
        const char* why = lib.error_string(r.get());
        throw PackageFormatError(archive.filename().string() + ": not a tar archive: " + (why ? why : "unreadable"));
    }
    Run(r.get(), archive.filename().string(), into);
}

// The reader works straight from the caller's memory, so the bytes must stay alive until Run
// returns.
void ArchiveUnpacker::UnpackBytes(std::string_view bytes, const std::string& name, const std::filesystem::path& into) {
    Reader r = NewReader();
    if (ArchiveLibrary::Get().read_open_memory(r.get(), bytes.data(), bytes.size()) != ARCHIVE_OK)
        throw PackageFormatError(name + ": not a tar archive");
    Run(r.get(), name, into);
}

void ArchiveUnpacker::Run(::archive* reader, const std::string& name, const std::filesystem::path& into) {
    const ArchiveLibrary& lib = ArchiveLibrary::Get();
    std::size_t entries = 0;
    for (;;) {
        archive_entry* entry = nullptr;
        int status = lib.read_next_header(reader, &entry);
        if (status == ARCHIVE_EOF) break;
        // Warnings count as damage too: only ARCHIVE_OK lets an entry through.
        if (status != ARCHIVE_OK) {
            const char* why = lib.error_string(reader);
            throw PackageFormatError(name + ": damaged archive: " + (why ? why : "unreadable header"));
        }
        if (++entries > kMaxEntries) throw PackageFormatError(name + ": more than " + std::to_string(kMaxEntries) + " entries");
        const char* rawName = lib.entry_pathname(entry);
        std::string path = Normalised(rawName ? rawName : "");
        std::string at = name + ": entry \"" + path + "\"";
        // This must come before the join below, because joining an absolute path to a folder drops
        // the folder.
        if (!IsPlainPath(path)) throw PackageFormatError(at + " is not a plain relative path");
        // A hard link is known by its link name, not by its file type, so the type checks below
        // would not be enough.
        if (lib.entry_hardlink(entry) || lib.entry_symlink(entry))
            throw PackageFormatError(at + " is a link");
        mode_t type = lib.entry_filetype(entry);
        std::filesystem::path target = into / path;
        if (type == AE_IFDIR) {
            if (!into.empty()) {
                std::error_code ec;
                std::filesystem::create_directories(target, ec);
                if (ec) throw PackageFormatError(at + ": " + ec.message());
            }
            // Folders are neither looked up in the manifest nor recorded as unpacked.
            continue;
        }
        if (type != AE_IFREG) throw PackageFormatError(at + " is neither a file nor a folder");
        const ManifestEntry* listed = manifest_.FindFile(path);
        if (!listed) throw PackageFormatError(at + " is not in the manifest");
        if (unpacked_.contains(path)) throw PackageFormatError(at + " appears twice");
        // The sign is tested before the cast, since -1 would turn into a huge unsigned number.
        if (!lib.entry_size_is_set(entry) || lib.entry_size(entry) < 0 ||
            static_cast<std::uint64_t>(lib.entry_size(entry)) != listed->size)
            throw PackageFormatError(at + " has the wrong size");

        std::unique_ptr<OutFile> out;
        if (!into.empty()) {
            std::error_code ec;
            // An archive need not carry entries for its folders, so the parents are made here.
            std::filesystem::create_directories(target.parent_path(), ec);
            out = std::make_unique<OutFile>(target);
            if (ec || !out->ok()) throw PackageFormatError(at + ": cannot be written to " + target.string());
        }
        std::string data;
        std::uint64_t got = 0;
        char buffer[1 << 16];
        for (;;) {
            la_ssize_t n = lib.read_data(reader, buffer, sizeof buffer);
            if (n < 0) throw PackageFormatError(at + ": damaged data");
            if (n == 0) break;
            got += static_cast<std::uint64_t>(n);
            // Tested before the append, so the collected data never grows past the listed size.
            if (got > listed->size) throw PackageFormatError(at + " is longer than the manifest says");
            data.append(buffer, static_cast<std::size_t>(n));
            if (out && !out->Write(buffer, static_cast<std::size_t>(n)))
                throw PackageFormatError(at + ": cannot be written to " + target.string());
        }
        if (got != listed->size) throw PackageFormatError(at + " is shorter than the manifest says");
        // The hash covers the whole file and is known only after the bytes were written, so a
        // mismatch leaves the bad file in the target folder.
        if (Sha256::OfBytes(data) != listed->sha256) throw PackageFormatError(at + " does not match its SHA-256");
        if (out && !out->Close()) throw PackageFormatError(at + ": cannot be written to " + target.string());
        unpacked_.insert(path);
    }
}

}  // namespace engine::content
