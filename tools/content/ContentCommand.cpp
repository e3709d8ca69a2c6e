// crossroads-tool content: the signing keys, building and checking a content package, and the
// content installed in a data dir.
#include <algorithm>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include "GameHost.h"
#include "ToolCommand.h"
#include "levels/LevelContentCheck.h"
#include "levels/source/ReleaseList.h"
#include "platform/content/ContentStore.h"
#include "platform/content/Ed25519.h"
#include "platform/content/PackageBuilder.h"
#include "platform/prefs/DataDirLock.h"

namespace tool {
namespace {

constexpr const char* kReleaseListFile = "releases.json";

// One set of values shared by the four subcommands, each filling only its own options. Out is the
// OUTDIR of both build and verify.
struct ContentArgs {
    std::string dir, src, out, key, pubkey, notes, settingsOut, dataDir;
    std::uint64_t version = 0;
    std::int64_t minBuild = 0;
};

std::string ReadKeyFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ToolError("cannot read " + file);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // A key in PEM form is far smaller than 4096 bytes, so a larger file is taken for a wrong path
    // and refused before it reaches the key parser.
    if (text.size() > 4096) throw ToolError(file + ": not a key file");
    return text;
}

void WriteText(const std::filesystem::path& file, const std::string& text, mode_t mode) {
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << text;
        // Flushing before the check brings out write errors, such as a full disk, that would
        // otherwise stay hidden in the stream's buffer until it closed.
        if (!out.flush()) throw ToolError("cannot write " + file.string());
    }
    ::chmod(file.c_str(), mode);
}

int Keygen(const ContentArgs& args) {
    std::filesystem::path dir = args.dir;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // A folder that is already there is no error, so keys can be made in an existing one.
    if (ec) throw ToolError("cannot make " + dir.string() + ": " + ec.message());
    if (std::filesystem::exists(dir / "private.pem"))
        throw ToolError((dir / "private.pem").string() + " exists already; a key is never overwritten");
    auto pair = engine::content::Ed25519::Generate();
    WriteText(dir / "private.pem", pair.privatePem, 0600);
    WriteText(dir / "public.pem", pair.publicPem, 0644);
    // Standard output carries the public key's hex and nothing else, so a script can capture it
    // directly.
    std::cout << pair.publicHex << "\n";
    return 0;
}

// The level number of "Levels/Level<N>.json", or 0 for any other path.
int LevelNumberOf(const std::string& rel) {
    // "Levels/Level28.json" has 19 characters; less 12 for the prefix and 5 for the suffix, 2 are
    // left, "28". The prefix holds no dot, so prefix and suffix cannot overlap and the subtraction
    // cannot go below zero.
    constexpr std::string_view prefix = "Levels/Level", suffix = ".json";
    if (!rel.starts_with(prefix) || !rel.ends_with(suffix)) return 0;
    std::string digits = rel.substr(prefix.size(), rel.size() - prefix.size() - suffix.size());
    // Refusing a leading zero gives each level a single file name: Level028.json counts as 0, not
    // as 28. Six digits at most keep the number within 999999, so stoi cannot overflow.
    if (digits.empty() || digits.size() > 6 || digits.front() == '0' ||
        digits.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    return std::stoi(digits);
}

// The release `version` of SRC/releases.json, when the folder has that list.
std::optional<levelsource::Release> ReleaseOf(const std::filesystem::path& src, std::uint64_t version) {
    auto file = src / kReleaseListFile;
    if (!std::filesystem::exists(file)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    // Room for one byte over the limit, so a list that is too long is still too long when it
    // reaches ReleaseList::Read, without loading a huge file whole.
    std::string text(levelsource::ReleaseList::kMaxBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer sets the end and fail flags, which is the normal case here;
    // only bad() means a real read error. gcount then gives the true length.
    if (in.bad()) throw ToolError(file.string() + ": cannot be read");
    text.resize(static_cast<std::size_t>(in.gcount()));
    try {
        // The ToolErrors thrown inside this block already carry the file's name. They are not
        // ReleaseListErrors, so they pass the catch below unchanged.
        auto list = levelsource::ReleaseList::Read(text);
        auto release = list.Find(version);
        if (!release) throw ToolError(file.string() + ": no release has version " + std::to_string(version));
        // Both ends are included: a release from 3 to 5 needs the files of levels 3, 4 and 5. A
        // gap stops the build instead of giving a package that lacks a level.
        for (int level = release->firstLevel; level <= release->lastLevel; ++level)
            if (!std::filesystem::is_regular_file(src / "Levels" / ("Level" + std::to_string(level) + ".json")))
                throw ToolError(file.string() + ": release " + std::to_string(version) + " holds level " +
                                std::to_string(level) + ", but Levels/Level" + std::to_string(level) + ".json is missing");
        return release;
    } catch (const levelsource::ReleaseListError& e) {
        throw ToolError(file.string() + ": " + e.what());
    }
}

// The release, the key and the levels are all checked before PackageBuilder runs, so a refusal in
// any of them comes before packing. The settings file is written last, only after a successful
// build.
int Build(const ContentArgs& args) {
    if (args.version == 0) throw ToolError("--version must be at least 1");
    const std::filesystem::path src = args.src;
    auto release = ReleaseOf(src, args.version);
    engine::content::PackageSpec spec;
    spec.source = args.src;
    spec.out = args.out;
    spec.version = args.version;
    spec.minBuild = args.minBuild;
    // Notes given on the command line win. Without them the release's own are used, and with no
    // release list they stay empty.
    spec.notes = args.notes.empty() && release ? release->notes : args.notes;
    spec.privatePem = ReadKeyFile(args.key);
    // The sources of the levels and the release list are the designers', not the game's.
    spec.keep = [release](const std::string& rel) {
        if (rel == kReleaseListFile || rel.starts_with("LevelSources/")) return false;
        int level = LevelNumberOf(rel);
        // Files that are not levels stay in. With no release list every level stays too; otherwise
        // only those the release holds, so with levels 3 to 5, Level4.json is packed and
        // Level6.json is not.
        return level == 0 || !release || release->Holds(level);
    };
    // What the game would refuse is never packed: the packed levels are checked over the shipped
    // content, as the game will read them.
    std::vector<std::filesystem::path> levels;
    std::error_code ec;
    // With the error code, a missing Levels folder gives an empty loop instead of an exception.
    // The level check is then skipped, and a package without levels can still be built.
    for (auto& entry : std::filesystem::directory_iterator(src / "Levels", ec)) {
        std::string rel = "Levels/" + entry.path().filename().string();
        // Uses the same filter the builder is given, so levels left out of the package cannot
        // block it with their problems.
        if (LevelNumberOf(rel) != 0 && spec.keep(rel)) levels.push_back(entry.path());
    }
    // Directory order differs between file systems; sorting keeps the problem report the same
    // everywhere. The order is by text, so Level10.json comes before Level2.json.
    std::sort(levels.begin(), levels.end());
    if (!levels.empty()) {
        std::size_t checked = 0;
        // Problems are written to standard error, and the returned count decides whether the build
        // stops.
        std::size_t problems = CheckLevelContent({src, crossroads::DefaultContentDir()}, levels, std::cerr, checked);
        if (problems > 0)
            throw ToolError(std::to_string(problems) + (problems == 1 ? " problem" : " problems") + " in the levels of " +
                            src.string() + "; nothing was built");
    }
    std::string publicHex;
    try {
        auto m = engine::content::PackageBuilder::Build(spec);
        // The public half, from the private key itself, so the two can never disagree.
        publicHex = engine::content::Ed25519::PublicHexOfPem(engine::content::Ed25519::PublicPemOfPrivate(spec.privatePem));
        std::cout << "version " << m.version << ", " << m.files.size() << " files, " << m.ArchiveBytes() << " bytes\n";
    } catch (const std::exception& e) {
        throw ToolError(e.what());
    }
    if (!args.settingsOut.empty()) {
        // ${CONFIG_DIR} is written out literally; nothing in this code replaces it.
        nlohmann::json settings = {{"contentAddress", "file://${CONFIG_DIR}/"}, {"contentPublicKey", publicHex}};
        WriteText(args.settingsOut, settings.dump(2) + "\n", 0644);
    }
    return 0;
}

int Verify(const ContentArgs& args) {
    std::string publicHex;
    try {
        publicHex = engine::content::Ed25519::PublicHexOfPem(ReadKeyFile(args.pubkey));
    } catch (const std::runtime_error& e) {
        throw ToolError(args.pubkey + ": " + e.what());
    }
    // Verify answers with a description of the problem, and an empty text means the package
    // passed.
    std::string problem = engine::content::PackageBuilder::Verify(args.out, publicHex);
    if (!problem.empty()) throw ToolError(args.out + ": " + problem);
    std::cout << "ok\n";
    return 0;
}

// Only reports: damage to the installed content or to the staged download is printed as part of
// the answer, and the exit code stays 0.
int Status(const ContentArgs& args) {
    auto dir = args.dataDir.empty() ? engine::DefaultDataDir() : std::filesystem::path(args.dataDir);
    engine::content::ContentStore store(dir);
    std::string version = store.InstalledVersion();
    std::cout << "installed version: " << (version.empty() ? "(none)" : version) << "\n";
    std::string problem = store.CheckLive();
    if (!problem.empty()) std::cout << "damaged: " << problem << "\n";
    // Not tied to the damage check above, so the files are still listed when the content is
    // damaged, as long as a manifest can be had.
    if (auto m = store.InstalledManifest()) {
        std::cout << "files:\n";
        for (const auto& f : m->files) std::cout << "  " << f.path << " (" << f.size << " bytes)\n";
    }
    // A staged download is recognised by its manifest.json; without that file, the staging folder
    // counts as empty.
    std::ifstream staged(store.StagingFolder() / "manifest.json", std::ios::binary);
    if (staged) {
        std::string text{std::istreambuf_iterator<char>(staged), std::istreambuf_iterator<char>()};
        try {
            // A manifest that does not parse becomes a line of the report, so an unusable download
            // does not hide the rest of the status.
            auto m = engine::content::Manifest::Parse(text);
            std::cout << "staged download: version " << m.version << ", " << store.StagedBytes(m) << " of "
                      << m.ArchiveBytes() << " bytes\n";
        } catch (const std::exception& e) {
            std::cout << "staged download: damaged (" << e.what() << ")\n";
        }
    } else {
        std::cout << "staged download: (none)\n";
    }
    return 0;
}

}  // namespace

Command RegisterContentCommand(CLI::App& app) {
    // The options keep references into this object and fill it during parsing, after this function
    // has returned. The runner's copy of the shared pointer keeps it alive until then.
    auto args = std::make_shared<ContentArgs>();
    auto* content = app.add_subcommand("content", "Make, check and inspect downloadable content packages");
    // Exactly one subcommand must be given, so the runner finds just one of the four parsed.
    content->require_subcommand(1);

    auto* keygen = content->add_subcommand("keygen", "Make an Ed25519 key pair (DIR/private.pem, DIR/public.pem); prints the public key as contentPublicKey takes it");
    keygen->add_option("DIR", args->dir, "folder for the two key files")->required();

    auto* build = content->add_subcommand("build", "Package a folder laid out like content/ into OUTDIR");
    build->add_option("SRC", args->src, "the source folder")->required();
    build->add_option("OUTDIR", args->out, "where manifest.json, manifest.sig and the archive go")->required();
    build->add_option("--version", args->version, "the package's version (a whole number; newer is larger); with SRC/releases.json, one of its releases, whose levels alone are packed")->required();
    // The upper bound is the largest signed 32-bit number, although the field itself has 64 bits.
    build->add_option("--min-build", args->minBuild, "the lowest build number that can use it")->required()->check(CLI::Range(0, 2147483647));
    build->add_option("--key", args->key, "the private key (PEM)")->required();
    build->add_option("--notes", args->notes, "release notes (default: the release's own in SRC/releases.json)");
    build->add_option("--settings-out", args->settingsOut, "also write build settings that point at OUTDIR with this key");

    auto* verify = content->add_subcommand("verify", "Check a package as the game would");
    verify->add_option("OUTDIR", args->out, "the package folder")->required();
    verify->add_option("--pubkey", args->pubkey, "the public key (PEM)")->required();

    auto* status = content->add_subcommand("status", "The content installed in a data dir and the download staged there");
    status->add_option("--data-dir", args->dataDir, "Player data dir (default $XDG_DATA_HOME/crossroads)")->type_name("DIR");

    return {content, [args, keygen, build, verify, status] {
                if (keygen->parsed()) return Keygen(*args);
                if (build->parsed()) return Build(*args);
                if (verify->parsed()) return Verify(*args);
                if (status->parsed()) return Status(*args);
                return 1;
            }};
}

}  // namespace tool
