// crossroads-tool content: the signing keys, building and checking a content package, and the
// content installed in a data dir.
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include "ToolCommand.h"
#include "platform/content/ContentStore.h"
#include "platform/content/Ed25519.h"
#include "platform/content/PackageBuilder.h"
#include "platform/prefs/DataDirLock.h"

namespace tool {
namespace {

struct ContentArgs {
    std::string dir, src, out, key, pubkey, notes, settingsOut, dataDir;
    std::uint64_t version = 0;
    std::int64_t minBuild = 0;
};

std::string ReadKeyFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ToolError("cannot read " + file);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (text.size() > 4096) throw ToolError(file + ": not a key file");
    return text;
}

void WriteText(const std::filesystem::path& file, const std::string& text, mode_t mode) {
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush()) throw ToolError("cannot write " + file.string());
    }
    ::chmod(file.c_str(), mode);
}

int Keygen(const ContentArgs& args) {
    std::filesystem::path dir = args.dir;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) throw ToolError("cannot make " + dir.string() + ": " + ec.message());
    if (std::filesystem::exists(dir / "private.pem"))
        throw ToolError((dir / "private.pem").string() + " exists already; a key is never overwritten");
    auto pair = engine::content::Ed25519::Generate();
    WriteText(dir / "private.pem", pair.privatePem, 0600);
    WriteText(dir / "public.pem", pair.publicPem, 0644);
    std::cout << pair.publicHex << "\n";
    return 0;
}

int Build(const ContentArgs& args) {
    if (args.version == 0) throw ToolError("--version must be at least 1");
    engine::content::PackageSpec spec;
    spec.source = args.src;
    spec.out = args.out;
    spec.version = args.version;
    spec.minBuild = args.minBuild;
    spec.notes = args.notes;
    spec.privatePem = ReadKeyFile(args.key);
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
    std::string problem = engine::content::PackageBuilder::Verify(args.out, publicHex);
    if (!problem.empty()) throw ToolError(args.out + ": " + problem);
    std::cout << "ok\n";
    return 0;
}

int Status(const ContentArgs& args) {
    auto dir = args.dataDir.empty() ? engine::DefaultDataDir() : std::filesystem::path(args.dataDir);
    engine::content::ContentStore store(dir);
    std::string version = store.InstalledVersion();
    std::cout << "installed version: " << (version.empty() ? "(none)" : version) << "\n";
    std::string problem = store.CheckLive();
    if (!problem.empty()) std::cout << "damaged: " << problem << "\n";
    if (auto m = store.InstalledManifest()) {
        std::cout << "files:\n";
        for (const auto& f : m->files) std::cout << "  " << f.path << " (" << f.size << " bytes)\n";
    }
    std::ifstream staged(store.StagingFolder() / "manifest.json", std::ios::binary);
    if (staged) {
        std::string text{std::istreambuf_iterator<char>(staged), std::istreambuf_iterator<char>()};
        try {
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
    auto args = std::make_shared<ContentArgs>();
    auto* content = app.add_subcommand("content", "Make, check and inspect downloadable content packages");
    content->require_subcommand(1);

    auto* keygen = content->add_subcommand("keygen", "Make an Ed25519 key pair (DIR/private.pem, DIR/public.pem); prints the public key as contentPublicKey takes it");
    keygen->add_option("DIR", args->dir, "folder for the two key files")->required();

    auto* build = content->add_subcommand("build", "Package a folder laid out like content/ into OUTDIR");
    build->add_option("SRC", args->src, "the source folder")->required();
    build->add_option("OUTDIR", args->out, "where manifest.json, manifest.sig and the archive go")->required();
    build->add_option("--version", args->version, "the package's version (a whole number; newer is larger)")->required();
    build->add_option("--min-build", args->minBuild, "the lowest build number that can use it")->required()->check(CLI::Range(0, 2147483647));
    build->add_option("--key", args->key, "the private key (PEM)")->required();
    build->add_option("--notes", args->notes, "release notes");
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
