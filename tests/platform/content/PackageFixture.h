// A content package made by the tests themselves (their own key pair), served by the fault
// server, and a client with a fresh data dir.
#pragma once

#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "../../support/FaultServer.h"
#include "../../support/PumpUntil.h"
#include "../../support/TempDir.h"
#include "platform/content/Ed25519.h"
#include "platform/content/PackageBuilder.h"
#include "platform/content/PackageClient.h"
#include "platform/content/Sha256.h"

namespace contenttest {

namespace fs = std::filesystem;
using namespace engine::content;

// One archive entry as a test wants it, good or bad.
struct Entry {
    // Written to the archive as it stands, so "../evil" or an absolute path reaches the reader
    // unchanged.
    std::string name;
    std::string bytes;
    // A regular file unless a test asks for a link or a device.
    mode_t type = AE_IFREG;
    std::string link;  // for a symlink or hard link
};

// Builds a tar in memory with libarchive, which hands its output to a callback that appends to a
// string. With gzip false the result is a plain tar.
inline std::string TarGz(const std::vector<Entry>& entries, bool gzip = true) {
    std::string out;
    ::archive* w = archive_write_new();
    archive_write_set_format_pax_restricted(w);
    if (gzip) archive_write_add_filter_gzip(w);
    archive_write_open(
        w, &out, nullptr,
        [](::archive*, void* user, const void* data, size_t n) -> la_ssize_t {
            // The user pointer is &out. Returning n says that the whole block was taken; a smaller
            // number would mean a partial write.
            static_cast<std::string*>(user)->append(static_cast<const char*>(data), n);
            return static_cast<la_ssize_t>(n);
        },
        nullptr);
    for (const auto& e : entries) {
        archive_entry* a = archive_entry_new();
        archive_entry_set_pathname(a, e.name.c_str());
        archive_entry_set_filetype(a, e.type);
        archive_entry_set_perm(a, 0644);
        if (e.type == AE_IFLNK) archive_entry_set_symlink(a, e.link.c_str());
        // A hard link has no file type of its own in libarchive: it is a regular entry with a link
        // target.
        if (!e.link.empty() && e.type == AE_IFREG) archive_entry_set_hardlink(a, e.link.c_str());
        // The size in the header must match the data that follows. Links and devices have no data,
        // so theirs is 0 and the write below is skipped, even if the entry has bytes.
        archive_entry_set_size(a, e.type == AE_IFREG && e.link.empty() ? static_cast<la_int64_t>(e.bytes.size()) : 0);
        archive_write_header(w, a);
        if (e.type == AE_IFREG && e.link.empty()) archive_write_data(w, e.bytes.data(), e.bytes.size());
        archive_entry_free(a);
    }
    // Closing flushes what the gzip filter still holds and the tar's end into out, so it must come
    // before out is returned.
    archive_write_close(w);
    archive_write_free(w);
    return out;
}

// A package as the server holds it: file name → bytes.
struct Package {
    // The exact bytes that are served. The signature covers this manifest text, so any edit to it
    // needs a new signature.
    std::string manifest, signature;
    std::map<std::string, std::string> archives;
    // The same manifest as an object. A test that changes the text or the archives must keep this
    // in step.
    Manifest parsed;
};

class PackageFixture : public ::testing::Test {
public:
    // Signs with the fixture's private key, so a test can change a manifest and sign it again.
    std::string SignText(const std::string& text) const { return Ed25519::Sign(text, keys_.privatePem); }

protected:
    // A new key pair for each test; Config() hands its public half to the client.
    PackageFixture() : keys_(Ed25519::Generate()) {}

    // A signed package of `files` (path → bytes) in one archive; `entries` replaces the archive's
    // entries when a test needs a bad one.
    Package Make(std::uint64_t version, const std::map<std::string, std::string>& files, std::int64_t minBuild = 1,
                 std::optional<std::vector<Entry>> entries = std::nullopt) {
        // The order matters: the archive is packed first, its size and hash go into the manifest,
        // and the signature is made over the written text. The manifest lists `files` even when
        // `entries` replaces what is packed, so the two can be made to disagree.
        Manifest m;
        m.version = version;
        m.minBuild = minBuild;
        m.releaseNotes = "notes of " + std::to_string(version);
        std::vector<Entry> list;
        for (const auto& [path, bytes] : files) {
            m.files.push_back({path, bytes.size(), Sha256::OfBytes(bytes)});
            list.push_back({path, bytes});
        }
        std::string archive = TarGz(entries ? *entries : list);
        // The version is part of the name, so archives of different versions do not overwrite each
        // other on the server.
        std::string name = "content-" + std::to_string(version) + ".tar.gz";
        m.archives.push_back({name, archive.size(), Sha256::OfBytes(archive)});
        Package p;
        p.manifest = m.Write();
        p.signature = Ed25519::Sign(p.manifest, keys_.privatePem);
        p.archives[name] = archive;
        p.parsed = m;
        return p;
    }

    // Removes nothing: a later call puts its manifest and signature under the same names, while an
    // earlier archive keeps its own.
    void Serve(const Package& p) {
        server_.Put("manifest.json", p.manifest);
        server_.Put("manifest.sig", p.signature);
        for (const auto& [name, bytes] : p.archives) server_.Put(name, bytes);
    }

    PackageConfig Config(std::int64_t build = 5) {
        PackageConfig c;
        c.dataDir = data_.path();
        c.address = server_.Address();
        c.publicKey = keys_.publicHex;
        c.buildNumber = build;
        // Short, so that tests with a stalled server finish quickly even when several attempts
        // time out.
        c.stallTimeout = std::chrono::milliseconds(300);
        c.connectTimeout = std::chrono::milliseconds(2000);
        return c;
    }

    // The build number counts only when the client is created. Later calls return the same client
    // whatever they pass, until client_ is reset.
    PackageClient& Client(std::int64_t build = 5) {
        if (!client_) client_ = std::make_unique<PackageClient>(Config(build), http_);
        return *client_;
    }

    std::optional<UpdateInfo> Info() {
        bool done = false;
        std::optional<UpdateInfo> got;
        Client().RequestUpdateInfo([&](std::optional<UpdateInfo> info, const std::string& error) {
            got = std::move(info);
            // Replaced on each answer, so it belongs to the latest Info call.
            lastError_ = error;
            done = true;
        });
        // EXPECT and not ASSERT, because ASSERT needs a function that returns void. If the wait
        // fails, the caller gets an empty result as well as this failure.
        EXPECT_TRUE(testsupport::PumpUntil(http_, [&] { return done; }));
        return got;
    }

    // The update's error, or nullopt when it installed.
    std::optional<PackageError> Update() {
        bool done = false;
        std::optional<PackageError> got;
        Client().Update(
            [&](const PackageError* e) {
                // A null pointer means success. The error is copied, so the result does not depend
                // on how long the client keeps it.
                if (e) got = *e;
                done = true;
            },
            [&](float p) { progress_.push_back(p); });
        EXPECT_TRUE(testsupport::PumpUntil(http_, [&] { return done; }));
        return got;
    }

    std::string Live(const std::string& path) const { return testsupport::ReadFile(data_.path() / "content" / path); }
    // Opens its own store, so it reports what is on disk and not what client_ remembers.
    std::string Installed() const { return ContentStore(data_.path()).InstalledVersion(); }

    testsupport::TempDir data_;
    testsupport::FaultServer server_;
    // Must be declared after server_, whose address it takes, and before client_, which is built
    // with it and so is destroyed first.
    engine::net::Http http_{{server_.Address()}};
    Ed25519::KeyPair keys_;
    std::unique_ptr<PackageClient> client_;
    std::vector<float> progress_;
    std::string lastError_;
};

}  // namespace contenttest
