/*
 * Unpacks an archive by letting the page's JavaScript read all of it at once, then copying the
 * entries over one at a time to check and write them. The entry list lives in a JavaScript global
 * between the calls: cr_web_archive_read fills it, the other functions index into it, and the
 * release empties it. A new read replaces the list, so one archive must be finished before the
 * next is read. Each file is held in memory and hashed before anything is written.
 */
#include <emscripten.h>

#include <fstream>
#include <iterator>
#include <memory>

#include "platform/content/ArchiveUnpacker.h"
#include "platform/content/PackageFormatError.h"
#include "platform/content/Sha256.h"

// The web build reads archives with the page's archive library (gzip and tar), which hands back
// every entry at once; the rules are the desktop's, checked here: plain relative names, only
// files and folders, only what the manifest lists, with its size and SHA-256.
// clang-format off
EM_JS(int, cr_web_archive_read, (const char* data, int length, double limit), {
    try {
        // slice copies the bytes out of the program's memory, so the page's code works on its own
        // array. The limit caps what it may inflate.
        globalThis.CrossroadsArchiveEntries = globalThis.CrossroadsArchive.read(HEAPU8.slice(data, data + length), limit);
        globalThis.CrossroadsArchiveError = "";
        return globalThis.CrossroadsArchiveEntries.length;
    } catch (e) {
        // A failed read leaves an empty list, so entries of an earlier archive cannot be taken for
        // this one's.
        globalThis.CrossroadsArchiveEntries = [];
        globalThis.CrossroadsArchiveError = String(e && e.message || e);
        return -1;
    }
});
// Counts UTF-8 bytes without the ending zero; the buffer passed to cr_web_archive_error needs one
// more.
EM_JS(int, cr_web_archive_error_length, (), { return lengthBytesUTF8(globalThis.CrossroadsArchiveError); });
EM_JS(void, cr_web_archive_error, (char* out, int capacity), {
    stringToUTF8(globalThis.CrossroadsArchiveError, out, capacity);
});
EM_JS(int, cr_web_archive_name_length, (int i), {
    return lengthBytesUTF8(globalThis.CrossroadsArchiveEntries[i].name);
});
// The shifts turn byte addresses into element indexes: address 1024 is element 256 of HEAP32 and
// element 128 of HEAPF64.
EM_JS(void, cr_web_archive_entry, (int i, char* name, int capacity, int* kind, double* size), {
    const e = globalThis.CrossroadsArchiveEntries[i];
    stringToUTF8(e.name, name, capacity);
    HEAP32[kind >> 2] = e.kind;
    HEAPF64[size >> 3] = e.size;
});
EM_JS(int, cr_web_archive_data_length, (int i), { return globalThis.CrossroadsArchiveEntries[i].data.length; });
EM_JS(void, cr_web_archive_data, (int i, char* out), { HEAPU8.set(globalThis.CrossroadsArchiveEntries[i].data, out); });
EM_JS(void, cr_web_archive_release, (), { globalThis.CrossroadsArchiveEntries = []; });
// clang-format on

namespace engine::content {

namespace {
// Fetches a text through one of the readers above. The extra byte takes the ending zero that
// stringToUTF8 writes, and the resize drops it again.
std::string WebArchiveText(int length, void (*read)(char*, int)) {
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    read(text.data(), length + 1);
    text.resize(static_cast<std::size_t>(length));
    return text;
}

struct WebArchiveRelease {
    ~WebArchiveRelease() { cr_web_archive_release(); }
};

// The tar of a package is its files, each with a header and padding to 512 bytes, a header for
// each folder, and the end blocks and record padding: the most inflating may make.
double WebArchiveLimit(const Manifest& manifest) {
    std::uint64_t bytes = 20 * 512;
    // Two blocks for headers plus the contents rounded up to whole blocks: a file of 1000 bytes
    // adds 1024 + 1024 = 2048, an empty one adds 1024.
    for (const auto& f : manifest.files) bytes += 2 * 512 + (f.size + 511) / 512 * 512;
    // Folders are not in the manifest, so three blocks are allowed for each entry the archive
    // could have.
    bytes += ArchiveUnpacker::kMaxEntries * 3 * 512;
    return static_cast<double>(bytes);
}

// A tar may name folders with a trailing "/" and files with a leading "./".
std::string WebNormalised(std::string_view name) {
    while (name.starts_with("./")) name.remove_prefix(2);
    if (name.ends_with('/')) name.remove_suffix(1);
    return std::string(name);
}
}  // namespace

void ArchiveUnpacker::Unpack(const std::filesystem::path& archive, const std::filesystem::path& into) {
    std::ifstream in(archive, std::ios::binary);
    if (!in) throw PackageFormatError(archive.filename().string() + ": cannot be read");
    std::string bytes;
    char buffer[1 << 16];
    // The last read is usually short and sets the fail state, but gcount() still tells how many
    // bytes arrived, so they are appended before the loop ends.
    while (in) {
        in.read(buffer, sizeof buffer);
        bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
        // Tested after each block, so an oversized file is given up at most one buffer past the
        // limit.
        if (bytes.size() > Manifest::kMaxArchiveBytes)
            throw PackageFormatError(archive.filename().string() + ": longer than an archive may be");
    }
    // Reaching the end sets eof and fail but not bad, so this singles out a real read error.
    if (in.bad()) throw PackageFormatError(archive.filename().string() + ": cannot be read");
    UnpackBytes(bytes, archive.filename().string(), into);
}

void ArchiveUnpacker::UnpackBytes(std::string_view bytes, const std::string& name, const std::filesystem::path& into) {
    // Declared before the read so that the page's copy of the entries is dropped on every way out,
    // exceptions included.
    WebArchiveRelease release;
    int count = cr_web_archive_read(bytes.data(), static_cast<int>(bytes.size()), WebArchiveLimit(manifest_));
    if (count < 0)
        throw PackageFormatError(name + ": damaged archive: " + WebArchiveText(cr_web_archive_error_length(), cr_web_archive_error));
    if (static_cast<std::size_t>(count) > kMaxEntries)
        throw PackageFormatError(name + ": more than " + std::to_string(kMaxEntries) + " entries");
    for (int i = 0; i < count; ++i) {
        std::string raw(static_cast<std::size_t>(cr_web_archive_name_length(i)) + 1, '\0');
        // The starting values would be refused below if they were not overwritten: 0 is a file, 1
        // a folder, 2 a link, and a size under zero never matches.
        int kind = 3;
        double size = -1;
        cr_web_archive_entry(i, raw.data(), static_cast<int>(raw.size()), &kind, &size);
        raw.resize(raw.size() - 1);
        std::string path = WebNormalised(raw);
        std::string at = name + ": entry \"" + path + "\"";
        // Checked before the join, because an absolute path would replace the target folder.
        if (!IsPlainPath(path)) throw PackageFormatError(at + " is not a plain relative path");
        if (kind == 2) throw PackageFormatError(at + " is a link");
        std::filesystem::path target = into / path;
        if (kind == 1) {
            if (!into.empty()) {
                std::error_code ec;
                std::filesystem::create_directories(target, ec);
                if (ec) throw PackageFormatError(at + ": " + ec.message());
            }
            continue;
        }
        if (kind != 0) throw PackageFormatError(at + " is neither a file nor a folder");
        const ManifestEntry* listed = manifest_.FindFile(path);
        if (!listed) throw PackageFormatError(at + " is not in the manifest");
        if (unpacked_.contains(path)) throw PackageFormatError(at + " appears twice");
        // This is the size the entry claims; the length of the data actually handed over is
        // compared separately below.
        if (size < 0 || static_cast<std::uint64_t>(size) != listed->size) throw PackageFormatError(at + " has the wrong size");
        std::string data(static_cast<std::size_t>(cr_web_archive_data_length(i)), '\0');
        if (data.size() != listed->size) throw PackageFormatError(at + " is cut short");
        if (!data.empty()) cr_web_archive_data(i, data.data());
        if (Sha256::OfBytes(data) != listed->sha256) throw PackageFormatError(at + " does not match its SHA-256");
        if (!into.empty()) {
            std::error_code ec;
            std::filesystem::create_directories(target.parent_path(), ec);
            // An existing file is refused instead of overwritten, as a file stream would do by
            // default.
            if (ec || std::filesystem::exists(target)) throw PackageFormatError(at + ": cannot be written to " + target.string());
            std::ofstream out(target, std::ios::binary);
            // Flushing brings out errors that would otherwise stay hidden in the stream's buffer.
            if (!out.write(data.data(), static_cast<std::streamsize>(data.size())) || !out.flush())
                throw PackageFormatError(at + ": cannot be written to " + target.string());
        }
        // Recorded only once all checks and writes are through, so Complete() does not count a
        // file that failed.
        unpacked_.insert(path);
    }
}

}  // namespace engine::content
