/*
 * Connects the game's events to the package client, which does the requests, downloads and
 * installs. The client is made on first need from the build settings and the persistent data path,
 * and is then kept until OnDestroy. Results come back through callbacks that capture this object,
 * clear the busy flag and raise the events. After a successful update or a load, the installed
 * content is reloaded before OnWorkEnd, so its listeners find the new content active.
 */
#include "platform/content/ContentPackage.h"

#include <cstdio>

#include "platform/content/InstalledContent.h"
#include "platform/content/PackageClient.h"
#include "platform/core/Log.h"
#include "platform/files/PersistentData.h"
#include "platform/settings/BuildSettings.h"

namespace engine::content {

namespace {
std::string SettingOr(const char* name, std::string fallback) {
    if (!BuildSettings::HasCurrent() || !BuildSettings::Current().Find(name)) return fallback;
    return BuildSettings::Current().GetString(name);
}
}  // namespace

// Defined here and not in the header, where PackageClient is only declared: the unique_ptr needs
// the full type to delete it.
PackageLoader::PackageLoader() = default;
PackageLoader::~PackageLoader() = default;

// Returns null while there is no persistent data path, and tries again on the next call. Settings
// are read only when the client is made, so later changes do not reach it.
PackageClient* PackageLoader::Client() {
    if (client_) return client_.get();
    if (!PersistentData::HasPath()) return nullptr;
    PackageConfig config;
    config.dataDir = PersistentData::Path();
    config.address = SettingOr("contentAddress", "");
    if (!config.address.empty() && config.address.back() != '/') config.address += '/';
    config.publicKey = SettingOr("contentPublicKey", "");
    config.buildNumber = BuildSettings::HasCurrent() && BuildSettings::Current().Find("buildNumber")
                             ? BuildSettings::Current().GetInt("buildNumber")
                             : 0;
    client_ = std::make_unique<PackageClient>(std::move(config), net::Http::Current());
    return client_.get();
}

void PackageLoader::RequestUpdateInfo(std::function<void(std::optional<UpdateInfo>)> done) {
    PackageClient* client = Client();
    if (!client) {
        Invoke("PackageLoader.info", 0.f, [done] { done(std::nullopt); });
        return;
    }
    busy_ = true;
    client->RequestUpdateInfo([this, client, done](std::optional<UpdateInfo> info, const std::string& error) {
        // Cleared before any event is raised, so a listener that asks Busy() sees the request as
        // finished.
        busy_ = false;
        // A server that answers with something we refuse is not a lost connection: the game
        // hears of it through the error event, so it can say the download failed.
        if (!info && client->LastAnswerRefused()) Failed({"content update information refused", error});
        else if (!info) Log::Warning("CONTENT UPDATE INFO: " + error);
        // The event comes first because the next line moves the info away.
        if (info) OnUpdateInfo.Invoke(*info);
        if (done) done(std::move(info));
    });
}

void PackageLoader::UpdateContent() {
    PackageClient* client = Client();
    if (!client) {
        Invoke("PackageLoader.update", 0.f, [this] { Failed({"content update failed", "no data dir"}); });
        return;
    }
    busy_ = true;
    client->Update(
        [this](const PackageError* error) {
            busy_ = false;
            // A failed update ends with OnError alone: nothing is reloaded and OnWorkEnd is not
            // raised.
            if (error) return Failed(*error);
            Activate();
            OnWorkEnd.Invoke();
        },
        [this](float progress) { OnProgressChanged.Invoke(progress); });
}

void PackageLoader::Load() {
    Invoke("PackageLoader.load", 0.f, [this] {
        if (PackageClient* client = Client()) {
            // Unlike in UpdateContent, an error does not stop here: OnError is raised, then
            // whatever is installed is activated and OnWorkEnd follows.
            if (auto error = client->Load()) Failed(*error);
        }
        Activate();
        OnWorkEnd.Invoke();
    });
}

void PackageLoader::Activate() {
    if (InstalledContent::HasCurrent()) InstalledContent::Current().Reload();
}

void PackageLoader::Failed(const PackageError& error) {
    Log::Error("CONTENT " + error.message + ": " + error.inner);
    OnError.Invoke(error);
}

// Works without a client by reading the data folder through a temporary store, so asking for the
// version does not create one.
std::string PackageLoader::InstalledVersion() const {
    if (client_) return client_->store().InstalledVersion();
    if (!PersistentData::HasPath()) return std::string(kEmptyVersion);
    return ContentStore(PersistentData::Path()).InstalledVersion();
}

std::string PackageLoader::HumanReadableSize(std::uint64_t bytes) {
    static constexpr const char* kUnits[] = {"B", "KB", "MB", "GB", "TB"};
    double value = static_cast<double>(bytes);
    int unit = 0;
    // Stops at the last unit, so huge values stay in TB. For 1572864 bytes two divisions leave
    // 1.5, which gives "1.5 MB".
    while (value >= 1024.0 && unit < 4) {
        value /= 1024.0;
        ++unit;
    }
    char text[32];
    if (unit == 0) std::snprintf(text, sizeof text, "%llu B", static_cast<unsigned long long>(bytes));
    else std::snprintf(text, sizeof text, "%.1f %s", value, kUnits[unit]);
    return text;
}

// Pending Invoke calls hold a pointer to this object, so they are cancelled before the client
// goes.
void PackageLoader::OnDestroy() {
    CancelInvoke();
    client_.reset();
}

}  // namespace engine::content
