// The downloadable content package: a scene component (the loader the game scene's content
// objects name), registered as "PackageLoader". It asks the content server for its signed
// manifest, downloads and checks the archives, installs them beside the old version and switches
// over in one step, and activates what is installed.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Event.h"
#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"

namespace engine::content {

class PackageClient;

enum class UpdateStatus { None = 0, Update = 1, NewBuildRequired = 2 };

struct UpdateInfo {
    UpdateStatus status = UpdateStatus::None;
    std::string version;                    // the server's version
    std::uint64_t patchSize = 0;            // bytes still to download
    std::string releaseNotes;
};

struct PackageError {
    std::string message;
    std::string inner;
};

class PackageLoader : public engine::Behaviour {
public:
    PackageLoader();
    ~PackageLoader() override;
    // Nothing (std::nullopt) when the server cannot be reached or its answer is refused; a
    // refused answer (a bad status, signature or manifest) raises OnError first.
    void RequestUpdateInfo(std::function<void(std::optional<UpdateInfo>)> done);
    // Download, verify, install; then OnWorkEnd (or OnError when it fails). Not named Update:
    // that is the engine's per-frame hook, which would start a download every frame.
    void UpdateContent();
    // Activate what is installed (a damaged version is rolled back, with OnError); then OnWorkEnd.
    void Load();
    // Every answer of RequestUpdateInfo, before its own callback: for what shows an update.
    engine::Event<const UpdateInfo&> OnUpdateInfo;
    engine::Event<> OnWorkEnd;
    engine::Event<float> OnProgressChanged; // 0..1
    engine::Event<const PackageError&> OnError;
    std::string InstalledVersion() const;
    static constexpr std::string_view kEmptyVersion = "";
    static std::string HumanReadableSize(std::uint64_t bytes);   // "1.5 MB"

    // True while a request, download or install of this loader is under way.
    bool Busy() const { return busy_; }

    void OnDestroy() override;
    static void Describe(engine::Fields<PackageLoader>&) {}

private:
    PackageClient* Client();
    void Activate();
    void Failed(const PackageError& error);

    bool busy_ = false;
    std::unique_ptr<PackageClient> client_;
};

}  // namespace engine::content
