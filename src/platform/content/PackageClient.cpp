/*
 * Finds out whether a newer content package exists, downloads it and has store_ install it.
 * FetchManifest gets the manifest, then its signature, and fills manifest_ when both pass;
 * RequestUpdateInfo leaves it there so that Update can go on without fetching again. Update stages
 * the manifest, and DownloadArchive then works through the archives by calling itself, directly or
 * from the HTTP callbacks. busy_ lets one operation run at a time and is cleared before the caller
 * hears of its end, so that callback may start the next one.
 */
#include "platform/content/PackageClient.h"

#include <system_error>

#include "platform/content/Ed25519.h"
#include "platform/content/PackageFormatError.h"
#include "platform/content/Sha256.h"

namespace engine::content {

namespace {
// The server answered, and what it sent is wrong: not a lost connection.
bool Answered(net::HttpErrorKind kind) {
    return kind == net::HttpErrorKind::BadStatus || kind == net::HttpErrorKind::TooLarge;
}

bool Retriable(net::HttpErrorKind kind) { return kind == net::HttpErrorKind::Cut || kind == net::HttpErrorKind::TimedOut; }

std::uint64_t ParseVersion(const std::string& text) {
    // 19 digits fit in 64 bits (9999999999999999999 is below 18446744073709551615), so the loop
    // can't overflow. Text that is empty, longer or not all digits counts as 0, which is below any
    // version Parse accepts.
    if (text.empty() || text.size() > 19) return 0;
    std::uint64_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return 0;
        v = v * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return v;
}
}  // namespace

PackageClient::PackageClient(PackageConfig config, net::Http& http)
    : config_(std::move(config)), http_(http), store_(config_.dataDir) {}

PackageClient::~PackageClient() {
    // The callbacks hold this, so an open request has to be cancelled before the object goes.
    if (request_) http_.Cancel(request_);
}

void PackageClient::FetchManifest(std::function<void(const std::string& error)> then) {
    net::HttpRequest manifestRequest{config_.address + "manifest.json"};
    manifestRequest.connectTimeout = config_.connectTimeout;
    manifestRequest.stallTimeout = config_.stallTimeout;
    manifestRequest.maxBodyBytes = Manifest::kMaxBytes;
    refused_ = false;
    request_ = http_.Send(manifestRequest, [this, then](const net::HttpResponse& manifest) {
        request_ = 0;
        refused_ = Answered(manifest.error);
        if (manifest.error != net::HttpErrorKind::None) return then(manifest.message);
        net::HttpRequest sigRequest{config_.address + "manifest.sig"};
        sigRequest.connectTimeout = config_.connectTimeout;
        sigRequest.stallTimeout = config_.stallTimeout;
        sigRequest.maxBodyBytes = Ed25519::kMaxSignatureFile;
        std::string text = manifest.body;
        request_ = http_.Send(sigRequest, [this, then, text](const net::HttpResponse& sig) {
            request_ = 0;
            // Set first, so that the returns for a bad signature or a bad manifest leave it true;
            // a lost connection sets it back to false.
            refused_ = true;
            if (sig.error != net::HttpErrorKind::None) {
                refused_ = Answered(sig.error);
                return then(sig.message);
            }
            // The signature is for the body as received, so it is checked before Parse; manifest_
            // is set when both have passed.
            if (!Ed25519::Verify(text, sig.body, config_.publicKey))
                return then("manifest.sig: the manifest's signature does not verify with contentPublicKey");
            try {
                manifest_ = Manifest::Parse(text);
            } catch (const PackageFormatError& e) {
                return then(e.what());
            }
            manifestText_ = text;
            signatureText_ = sig.body;
            refused_ = false;
            then("");
        });
    });
}

UpdateInfo PackageClient::InfoOf(const Manifest& manifest) const {
    UpdateInfo info;
    info.version = std::to_string(manifest.version);
    info.releaseNotes = manifest.releaseNotes;
    if (manifest.minBuild > config_.buildNumber) {
        info.status = UpdateStatus::NewBuildRequired;
        return info;
    }
    if (manifest.version > ParseVersion(store_.InstalledVersion())) {
        info.status = UpdateStatus::Update;
        // Parts of this same package already staged need not come again.
        bool sameStaged = false;
        // Staged parts count when the staged manifest has the same hash as the one just fetched; a
        // PackageFormatError on the way leaves sameStaged false. With 100 bytes of archives and 30
        // staged, patchSize is 70.
        try {
            sameStaged = std::filesystem::exists(store_.StagingFolder() / "manifest.json") &&
                         Sha256::OfFile(store_.StagingFolder() / "manifest.json") == Sha256::OfBytes(manifestText_);
        } catch (const PackageFormatError&) {
        }
        info.patchSize = manifest.ArchiveBytes() - (sameStaged ? store_.StagedBytes(manifest) : 0);
    }
    return info;
}

void PackageClient::RequestUpdateInfo(InfoDone done) {
    if (busy_) return done(std::nullopt, "the content package is busy");
    busy_ = true;
    manifest_.reset();
    FetchManifest([this, done](const std::string& error) {
        busy_ = false;
        if (!error.empty()) return done(std::nullopt, error);
        done(InfoOf(*manifest_), "");
    });
}

void PackageClient::Update(UpdateDone done, std::function<void(float)> progress) {
    if (busy_) {
        PackageError e{"content update failed", "the content package is busy"};
        return done(&e);
    }
    busy_ = true;
    updateDone_ = std::move(done);
    progress_ = std::move(progress);
    auto start = [this](const std::string& error) {
        if (!error.empty()) return Fail("content update failed", error);
        if (manifest_->minBuild > config_.buildNumber)
            return Fail("content update failed", "the package needs build " + std::to_string(manifest_->minBuild) +
                                                     " or later; this is build " + std::to_string(config_.buildNumber));
        // Nothing newer is a success, so done gets null. The callback is moved out first, because
        // it may call Update again, which sets updateDone_.
        if (manifest_->version <= ParseVersion(store_.InstalledVersion())) {
            busy_ = false;
            auto doneNow = std::move(updateDone_);
            return doneNow(nullptr);
        }
        try {
            store_.PrepareStaging(manifestText_, signatureText_);
        } catch (const std::exception& e) {
            return Fail("content update failed", e.what());
        }
        received_ = store_.StagedBytes(*manifest_);
        ReportProgress();
        DownloadArchive(0, 1);
    };
    if (manifest_) start("");
    else FetchManifest(start);
}

void PackageClient::ReportProgress() {
    if (!progress_ || !manifest_) return;
    std::uint64_t total = manifest_->ArchiveBytes();
    progress_(total == 0 ? 1.f : static_cast<float>(static_cast<double>(received_) / static_cast<double>(total)));
}

// Goes by what is on disk: past the last archive it installs, a full part is hashed and passed
// over, a partial one is requested from where it ends. The callback comes back with the same
// index, so a finished file gets its hash check. manifest_ has to stay set meanwhile, since
// archive refers into it.
void PackageClient::DownloadArchive(std::size_t index, int attempt) {
    if (index == manifest_->archives.size()) {
        try {
            store_.Install(*manifest_, manifestText_, signatureText_);
        } catch (const std::exception& e) {
            return Fail("content install failed", e.what());
        }
        busy_ = false;
        manifest_.reset();
        auto done = std::move(updateDone_);
        if (progress_) progress_(1.f);
        return done(nullptr);
    }
    const ManifestEntry& archive = manifest_->archives[index];
    std::filesystem::path part = store_.StagedArchive(archive);
    std::error_code ec;
    auto have = std::filesystem::exists(part, ec) ? std::filesystem::file_size(part, ec) : 0;
    // A part longer than the manifest lists can't be the start of the right file, so it is dropped
    // and fetched from 0.
    if (ec || have > archive.size) {
        std::filesystem::remove(part, ec);
        have = 0;
    }
    if (have == archive.size) {
        std::string hash;
        try {
            hash = Sha256::OfFile(part);
        } catch (const PackageFormatError& e) {
            return Fail("content download failed", e.what());
        }
        if (hash != archive.sha256) {
            // The bad part is removed, or the next Update could find it full and fail on it again.
            // The min keeps received_ from wrapping below 0.
            std::filesystem::remove(part, ec);
            received_ -= std::min(received_, archive.size);
            return Fail("content download failed", archive.path + ": does not match its SHA-256");
        }
        return DownloadArchive(index + 1, 1);
    }
    net::HttpRequest request{config_.address + archive.path};
    // With 1000 bytes listed and 400 on disk, the request starts at byte 400 and takes at most
    // 600.
    request.rangeFrom = have;
    request.toFile = part;
    request.connectTimeout = config_.connectTimeout;
    request.stallTimeout = config_.stallTimeout;
    // Not one byte beyond what the manifest lists: a longer answer is refused.
    request.maxBodyBytes = archive.size - have;
    std::uint64_t before = received_ - have;
    request_ = http_.Send(
        request,
        [this, index, attempt, &archive](const net::HttpResponse& r) {
            request_ = 0;
            std::error_code ec2;
            received_ = store_.StagedBytes(*manifest_);
            if (r.error == net::HttpErrorKind::None) {
                if (store_.StagedBytes(archive) < archive.size) {
                    if (attempt < config_.attempts) return DownloadArchive(index, attempt + 1);
                    return Fail("content download failed", archive.path + ": the server sent fewer bytes than the manifest lists");
                }
                return DownloadArchive(index, 1);
            }
            if (r.error == net::HttpErrorKind::TooLarge) {
                std::filesystem::remove(store_.StagedArchive(archive), ec2);
                return Fail("content download failed", archive.path + ": the server sent more bytes than the manifest lists");
            }
            // A range from the end of what we have that the server cannot serve: its file is shorter.
            if (r.error == net::HttpErrorKind::BadStatus && r.status == 416)
                return Fail("content download failed", archive.path + ": the server sent fewer bytes than the manifest lists");
            // With attempts set to 3, tries 1 and 2 are repeated and the third fails. The part is
            // not removed here, so a repeat asks for the rest of it.
            if (Retriable(r.error) && attempt < config_.attempts) return DownloadArchive(index, attempt + 1);
            Fail("content download failed", r.message);
        },
        [this, before](std::uint64_t got, std::uint64_t) {
            received_ = before + got;
            ReportProgress();
        });
}

// The strings come by value, so they outlive the manifest_.reset() below. With manifest_ empty,
// the next Update fetches a fresh one. error lives on this stack, so done must not keep the
// pointer.
void PackageClient::Fail(std::string message, std::string inner) {
    busy_ = false;
    manifest_.reset();
    auto done = std::move(updateDone_);
    PackageError error{std::move(message), std::move(inner)};
    if (done) done(&error);
}

std::optional<PackageError> PackageClient::Load() {
    store_.Clean();
    std::string problem = store_.CheckLive();
    if (problem.empty()) return std::nullopt;
    // The problem is returned after RollBack, so an error from Load means the rollback has already
    // been run.
    store_.RollBack();
    return PackageError{"installed content is damaged and was rolled back", problem};
}

}  // namespace engine::content
