// The content server's side of the package, without the engine: fetches and checks the signed
// manifest, downloads the archives into staging (resuming a cut one with a range request) and has
// the store install them. Every callback runs from Http::Pump.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/content/ContentPackage.h"
#include "platform/content/ContentStore.h"
#include "platform/content/Manifest.h"
#include "platform/net/Http.h"

namespace engine::content {

struct PackageConfig {
    std::filesystem::path dataDir;
    std::string address;        // ends with "/": manifest.json, manifest.sig and archives below it
    std::string publicKey;      // 64 hex digits
    std::int64_t buildNumber = 0;
    int attempts = 4;           // per archive, for a cut or stalled transfer
    std::chrono::milliseconds connectTimeout{5000}, stallTimeout{10000};
};

class PackageClient {
public:
    PackageClient(PackageConfig config, net::Http& http);
    ~PackageClient();
    PackageClient(const PackageClient&) = delete;
    PackageClient& operator=(const PackageClient&) = delete;

    // The information, or nothing with the reason (unreachable, or an answer refused).
    using InfoDone = std::function<void(std::optional<UpdateInfo>, const std::string& error)>;
    void RequestUpdateInfo(InfoDone done);
    // Fetches the manifest again unless the last RequestUpdateInfo left one, downloads, checks
    // and installs. `done` gets nullptr on success.
    using UpdateDone = std::function<void(const PackageError*)>;
    void Update(UpdateDone done, std::function<void(float)> progress = {});
    // Checks the live version; a damaged one is rolled back. The error, or nullopt when sound.
    std::optional<PackageError> Load();

    bool Busy() const { return busy_; }
    // The last manifest fetch reached the server and its answer was refused (a bad status, a
    // signature that does not verify, a manifest that does not parse), as opposed to no answer.
    bool LastAnswerRefused() const { return refused_; }
    ContentStore& store() { return store_; }

private:
    void FetchManifest(std::function<void(const std::string& error)> then);
    UpdateInfo InfoOf(const Manifest& manifest) const;
    void DownloadArchive(std::size_t index, int attempt);
    void Fail(std::string message, std::string inner);
    void ReportProgress();

    PackageConfig config_;
    net::Http& http_;
    ContentStore store_;
    bool busy_ = false;
    bool refused_ = false;
    net::Http::Id request_ = 0;

    std::optional<Manifest> manifest_;
    std::string manifestText_, signatureText_;
    UpdateDone updateDone_;
    std::function<void(float)> progress_;
    std::uint64_t received_ = 0;  // bytes of the archives staged
};

}  // namespace engine::content
