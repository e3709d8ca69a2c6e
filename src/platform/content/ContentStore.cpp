/*
 * Keeps installed versions in folders of their own and chooses the live one through a symbolic
 * link. A download is staged with PrepareStaging, then Install unpacks it into a temporary folder,
 * syncs it, renames it and only then moves the links. CheckLive and RollBack serve the way back to
 * the version before. Clean treats the two links as the truth: a version folder that neither names
 * is deleted, so a folder still being built must not exist when it runs.
 */
#include "platform/content/ContentStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/content/ArchiveUnpacker.h"
#include "platform/content/PackageFormatError.h"

namespace fs = std::filesystem;

namespace engine::content {

namespace {
// One hook for the whole process, shared by all stores and called in the middle of Install.
ContentStore::StageHook stageHook = nullptr;

void Reached(ContentStore::Stage stage) {
    if (stageHook) stageHook(stage);
}

// Works for folders as well as files; syncing a folder makes the names created or renamed in it
// last. Failures are ignored.
void SyncPath(const fs::path& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The stream is closed before the sync so that all its bytes have left the program's buffer. The
// state is tested after the flush, when write errors have shown up.
void WriteSynced(const fs::path& file, const std::string& bytes) {
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << bytes;
        out.flush();
        if (!out) throw PackageFormatError(file.string() + ": cannot be written");
    }
    SyncPath(file);
}

// Gives nothing for a file that is missing, unreadable or over the limit; the size is checked
// before any of it is read.
std::optional<std::string> ReadSmall(const fs::path& file, std::size_t max) {
    std::error_code ec;
    auto size = fs::file_size(file, ec);
    if (ec || size > max) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Which files hold the staged download's identity.
constexpr const char* kStagedManifest = "manifest.json";
// Both names are also used inside each version folder, which is why InstalledManifest looks for
// the staged name in the live folder.
constexpr const char* kStagedSignature = "manifest.sig";
}  // namespace

void ContentStore::SetStageHook(StageHook hook) { stageHook = hook; }

ContentStore::ContentStore(fs::path dataDir) : dataDir_(std::move(dataDir)) {}

// Only the first line counts: Install writes "7" and a newline, and this returns "7".
std::string ContentStore::InstalledVersion() const {
    std::ifstream in(LiveFolder() / "version");
    if (!in) return "";
    std::string version;
    std::getline(in, version);
    return version;
}

std::optional<Manifest> ContentStore::InstalledManifest() const {
    auto text = ReadSmall(LiveFolder() / kStagedManifest, Manifest::kMaxBytes);
    if (!text) return std::nullopt;
    try {
        return Manifest::Parse(*text);
    } catch (const PackageFormatError&) {
        return std::nullopt;
    }
}

void ContentStore::PrepareStaging(const std::string& manifestText, const std::string& signatureText) {
    fs::path staging = StagingFolder();
    auto staged = ReadSmall(staging / kStagedManifest, Manifest::kMaxBytes);
    // The text must match byte for byte, so even a manifest with the same version number but other
    // bytes starts the download over.
    if (staged && *staged == manifestText && fs::exists(staging / kStagedSignature)) return;
    fs::remove_all(staging);
    fs::create_directories(staging);
    // The manifest goes last because the test above relies on it: a kill between the two writes
    // leaves no matching manifest, and the next call starts afresh.
    WriteSynced(staging / kStagedSignature, signatureText);
    WriteSynced(staging / kStagedManifest, manifestText);
    SyncPath(staging);
}

std::uint64_t ContentStore::StagedBytes(const ManifestEntry& archive) const {
    std::error_code ec;
    auto size = fs::file_size(StagedArchive(archive), ec);
    // A part longer than listed cannot be the start of the right file, so it counts as nothing.
    if (ec || size > archive.size) return 0;
    return size;
}

std::uint64_t ContentStore::StagedBytes(const Manifest& manifest) const {
    std::uint64_t total = 0;
    for (const auto& a : manifest.archives) total += StagedBytes(a);
    return total;
}

// Returns the link's text as stored, without resolving it, and an empty path when the name is
// missing or is no link.
fs::path ContentStore::Target(const fs::path& link) const {
    std::error_code ec;
    if (!fs::is_symlink(link, ec)) return {};
    fs::path target = fs::read_symlink(link, ec);
    if (ec) return {};
    return target;
}

void ContentStore::Link(const fs::path& link, const fs::path& target) {
    fs::path fresh = link;
    fresh += ".new";
    std::error_code ignored;
    // create_symlink fails on an existing name, so one left by a killed run has to go first.
    fs::remove(fresh, ignored);
    fs::create_symlink(target, fresh);
    fs::rename(fresh, link);  // atomic: the link names the old target or the new one
    SyncPath(link.parent_path());
}

void ContentStore::Install(const Manifest& manifest, const std::string& manifestText, const std::string& signatureText) {
    fs::path versions = StoreFolder() / "versions";
    fs::create_directories(versions);
    // Drops leftovers before the new folder is made; after this only the live and previous
    // versions can still hold a name.
    Clean();
    std::string name = "v" + std::to_string(manifest.version);
    // The same version may be installed again while its folder is in use: with "v7" taken the name
    // becomes "v7-2", then "v7-3".
    for (int n = 2; fs::exists(versions / name); ++n) name = "v" + std::to_string(manifest.version) + "-" + std::to_string(n);
    fs::path work = versions / ("tmp-" + name);
    fs::remove_all(work);
    fs::create_directories(work);

    ArchiveUnpacker unpacker(manifest);
    for (const auto& archive : manifest.archives) unpacker.Unpack(StagedArchive(archive), work);
    // Unpack refuses files the manifest does not list; this catches the opposite case, a listed
    // file that no archive held.
    if (!unpacker.Complete()) {
        for (const auto& f : manifest.files)
            if (!unpacker.unpacked().contains(f.path))
                throw PackageFormatError("the archives lack \"" + f.path + "\" that the manifest lists");
    }
    WriteSynced(work / kStagedManifest, manifestText);
    WriteSynced(work / kStagedSignature, signatureText);
    WriteSynced(work / "version", std::to_string(manifest.version) + "\n");
    // Syncs the folders too, so that the names of the files are on disk before the rename gives
    // the version its final name.
    for (auto it = fs::recursive_directory_iterator(work); it != fs::recursive_directory_iterator(); ++it)
        if (it->is_directory()) SyncPath(it->path());
    SyncPath(work);
    Reached(Stage::Unpacked);

    // Until a link names it, this folder is just a leftover: after a kill here the next Clean
    // deletes it.
    fs::rename(work, versions / name);
    SyncPath(versions);
    Reached(Stage::Renamed);

    // A live folder from before this store (a real folder, not a link) is kept as a version.
    fs::path live = LiveFolder();
    std::error_code ec;
    // Renaming a link over a real folder fails, so the folder has to move away before Link can
    // work on that name.
    if (fs::exists(fs::symlink_status(live, ec)) && !fs::is_symlink(live, ec)) {
        std::string legacy = "legacy";
        for (int n = 2; fs::exists(versions / legacy); ++n) legacy = "legacy-" + std::to_string(n);
        fs::rename(live, versions / legacy);
        Link(live, fs::path("content-store") / "versions" / legacy);
    }
    fs::path current = Target(live);
    // Set before the switch, while the live link still names the old version. On a first install
    // there is none and no link is made. The target is relative to the store folder, while the
    // live link's is relative to the data folder.
    if (!current.empty()) Link(StoreFolder() / "previous", fs::path("versions") / current.filename());
    Reached(Stage::PreviousLinked);

    Link(live, fs::path("content-store") / "versions" / name);
    Reached(Stage::Switched);

    // The new version is already live, so a failure to delete the staging folder is ignored.
    fs::remove_all(StagingFolder(), ec);
    Clean();
    Reached(Stage::Cleaned);
}

std::string ContentStore::CheckLive() const {
    fs::path live = LiveFolder();
    if (InstalledVersion().empty()) return "";
    // A folder put there by hand, not one of our versions: not ours to judge or roll back.
    std::error_code ec;
    if (!fs::is_symlink(live, ec)) return "";
    auto manifest = InstalledManifest();
    if (!manifest) return live.string() + ": its manifest is missing or damaged";
    // Both files come from one install, so a difference means that the folder was changed or is
    // incomplete.
    if (InstalledVersion() != std::to_string(manifest->version))
        return live.string() + ": its version file does not match its manifest";
    for (const auto& f : manifest->files) {
        std::error_code ec;
        auto size = fs::file_size(live / f.path, ec);
        if (ec) return (live / f.path).string() + ": missing";
        // Only sizes are compared; the contents were hashed when the archives were unpacked.
        if (size != f.size) return (live / f.path).string() + ": has the wrong size";
    }
    return "";
}

bool ContentStore::RollBack() {
    fs::path previous = Target(StoreFolder() / "previous");
    fs::path live = LiveFolder();
    std::error_code ec;
    if (previous.empty()) {
        // symlink_status looks at the link itself, so a live link whose folder is gone still
        // counts as something to roll back.
        if (!fs::exists(fs::symlink_status(live, ec))) return false;
        // Removes only the link; the version folder it named goes in the Clean below.
        if (fs::is_symlink(live, ec)) fs::remove(live);
        else fs::rename(live, StoreFolder() / "versions" / "refused", ec);
        SyncPath(dataDir_);
        Clean();
        return true;
    }
    Link(live, fs::path("content-store") / "versions" / previous.filename());
    // The previous version is live now, so its link is dropped. A second rollback finds no
    // previous version and takes the live one away.
    fs::remove(StoreFolder() / "previous", ec);
    SyncPath(StoreFolder());
    Clean();
    return true;
}

void ContentStore::Clean() {
    fs::path versions = StoreFolder() / "versions";
    std::error_code ec;
    if (!fs::is_directory(versions, ec)) return;
    fs::path live = Target(LiveFolder()).filename();
    fs::path previous = Target(StoreFolder() / "previous").filename();
    std::vector<fs::path> dead;
    for (const auto& entry : fs::directory_iterator(versions, ec)) {
        fs::path name = entry.path().filename();
        // With live at "v8" and previous at "v7", both "v6" and "tmp-v9" are collected. Deletion
        // waits until the listing is done, since changing a folder while iterating over it gives
        // unspecified results.
        if (name != live && name != previous) dead.push_back(entry.path());
    }
    for (const auto& d : dead) fs::remove_all(d, ec);
    // These are the half-made links that Link leaves when it is killed before its rename.
    fs::remove(StoreFolder() / "previous.new", ec);
    fs::remove(dataDir_ / "content.new", ec);
}

}  // namespace engine::content
