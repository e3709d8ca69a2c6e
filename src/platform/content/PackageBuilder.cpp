/*
 * Packs a folder into a gzipped tar with a signed manifest, and checks such a package. Build reads
 * the chosen files into memory, lists them with their hashes, writes the archive, adds the
 * archive's own size and hash to the manifest and signs its text last. Verify takes the signature
 * first, then the manifest, the archives and the files in them. Build reports trouble by throwing,
 * Verify by returning the text of the first problem.
 */
#include "platform/content/PackageBuilder.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>

#include "platform/content/ArchiveLibrary.h"
#include "platform/content/ArchiveUnpacker.h"
#include "platform/content/Ed25519.h"
#include "platform/content/PackageFormatError.h"
#include "platform/content/Sha256.h"

namespace fs = std::filesystem;

namespace engine::content {

namespace {
std::string Slurp(const fs::path& file, std::size_t max) {
    std::error_code ec;
    auto size = fs::file_size(file, ec);
    if (ec) throw std::runtime_error(file.string() + ": cannot be read");
    if (size > max) throw std::runtime_error(file.string() + ": larger than " + std::to_string(max) + " bytes");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error(file.string() + ": cannot be read");
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void Spill(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
    // Without the flush, a write that fails late, on a full disk for example, would go unnoticed
    // in the destructor.
    if (!out.flush()) throw std::runtime_error(file.string() + ": cannot be written");
}

struct WriterFree {
    void operator()(::archive* a) const { ArchiveLibrary::Get().write_free(a); }
};
}  // namespace

Manifest PackageBuilder::Build(const PackageSpec& spec) {
    if (!fs::is_directory(spec.source)) throw std::runtime_error(spec.source.string() + ": not a folder");
    Manifest m;
    m.version = spec.version;
    m.minBuild = spec.minBuild;
    m.releaseNotes = spec.notes;
    std::vector<std::pair<std::string, std::string>> files;  // path, bytes
    for (auto it = fs::recursive_directory_iterator(spec.source); it != fs::recursive_directory_iterator(); ++it) {
        const auto& entry = *it;
        std::string rel = fs::relative(entry.path(), spec.source).generic_string();
        // Links are tested first because is_directory and is_regular_file follow them and would
        // report on the target.
        if (entry.is_symlink()) throw std::runtime_error(entry.path().string() + ": links are not packed");
        if (entry.is_directory()) continue;
        if (!entry.is_regular_file()) throw std::runtime_error(entry.path().string() + ": not a regular file");
        // Tests the file name at any depth and before the name rules, so a README with a space in
        // its name is skipped and not refused.
        if (entry.path().filename().string().starts_with("README")) continue;
        if (spec.keep && !spec.keep(rel)) continue;
        // rel is the path from the source root, so "version" and "manifest.json" are refused at
        // the top while "Levels/version" is allowed.
        if (!IsPlainPath(rel) || rel == "version" || rel.starts_with("manifest."))
            throw std::runtime_error(entry.path().string() + ": not a name the package can hold");
        files.emplace_back(rel, Slurp(entry.path(), Manifest::kMaxFileBytes));
    }
    // Directory iteration has no fixed order; sorting by path gives the manifest and the archive a
    // stable one.
    std::sort(files.begin(), files.end());
    if (files.size() > Manifest::kMaxFiles) throw std::runtime_error(spec.source.string() + ": too many files");
    for (const auto& [path, bytes] : files) m.files.push_back({path, bytes.size(), Sha256::OfBytes(bytes)});

    fs::create_directories(spec.out);
    fs::path archivePath = spec.out / spec.archiveName;
    {
        const ArchiveLibrary& lib = ArchiveLibrary::Get();
        std::unique_ptr<::archive, WriterFree> w(lib.write_new());
        lib.write_set_format_pax_restricted(w.get());
        lib.write_add_filter_gzip(w.get());
        if (lib.write_open_filename(w.get(), archivePath.c_str()) != ARCHIVE_OK)
            throw std::runtime_error(archivePath.string() + ": cannot be written");
        for (const auto& [path, bytes] : files) {
            std::unique_ptr<archive_entry, decltype(lib.entry_free)> e(lib.entry_new(), lib.entry_free);
            lib.entry_set_pathname(e.get(), path.c_str());
            lib.entry_set_filetype(e.get(), AE_IFREG);
            lib.entry_set_perm(e.get(), 0644);
            // The tar header holds the size, so it has to be set before write_header.
            lib.entry_set_size(e.get(), static_cast<la_int64_t>(bytes.size()));
            // Fixed times: the same source makes the same archive.
            lib.entry_set_mtime(e.get(), 0, 0);
            if (lib.write_header(w.get(), e.get()) != ARCHIVE_OK ||
                lib.write_data(w.get(), bytes.data(), bytes.size()) != static_cast<la_ssize_t>(bytes.size()))
                throw std::runtime_error(archivePath.string() + ": cannot be written");
        }
        // Closing writes the end of the archive, and leaving the block frees the writer; the size
        // and hash below need the finished file.
        if (lib.write_close(w.get()) != ARCHIVE_OK) throw std::runtime_error(archivePath.string() + ": cannot be written");
    }
    m.archives.push_back({spec.archiveName, fs::file_size(archivePath), Sha256::OfFile(archivePath)});
    std::string text = m.Write();
    Manifest::Parse(text);  // what the game will refuse, the tool refuses to write
    // The bytes written and the bytes signed are the same text, and Spill's binary mode keeps its
    // line ends from being changed.
    Spill(spec.out / "manifest.json", text);
    Spill(spec.out / "manifest.sig", Ed25519::Sign(text, spec.privatePem));
    return m;
}

std::string PackageBuilder::Verify(const fs::path& folder, const std::string& publicKeyHex) {
    try {
        std::string text = Slurp(folder / "manifest.json", Manifest::kMaxBytes);
        std::string sig = Slurp(folder / "manifest.sig", Ed25519::kMaxSignatureFile);
        // The signature is checked on the raw text before anything in it is parsed.
        if (!Ed25519::Verify(text, sig, publicKeyHex)) return "manifest.sig: the signature does not verify with this key";
        Manifest m = Manifest::Parse(text);
        ArchiveUnpacker unpacker(m);
        for (const auto& a : m.archives) {
            fs::path file = folder / a.path;
            std::error_code ec;
            auto size = fs::file_size(file, ec);
            if (ec) return a.path + ": missing";
            if (size != a.size) return a.path + ": has " + std::to_string(size) + " bytes, the manifest lists " + std::to_string(a.size);
            if (Sha256::OfFile(file) != a.sha256) return a.path + ": does not match its SHA-256";
            unpacker.UnpackBytes(Slurp(file, Manifest::kMaxArchiveBytes), a.path, {});
        }
        // A file may be in any of the archives, so this waits until all have been unpacked.
        for (const auto& f : m.files)
            if (!unpacker.unpacked().contains(f.path)) return "the archives lack \"" + f.path + "\"";
        return "";
    } catch (const std::exception& e) {
        return e.what();
    }
}

}  // namespace engine::content
