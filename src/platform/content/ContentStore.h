// The installed content in a data dir and the switch between versions.
//
//   <data>/content                  a link to the live version's folder (what the readers open)
//   <data>/content-store/versions/  one folder per installed version; "tmp-*" are being made
//   <data>/content-store/previous   a link to the version before, for a rollback
//   <data>/content-store/staging/   the download under way (manifest and archive parts)
//
// The live version changes only by renaming a new link over <data>/content, so after a kill at
// any point the readers see either the old version or the new one, whole.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/content/Manifest.h"

namespace engine::content {

class ContentStore {
public:
    explicit ContentStore(std::filesystem::path dataDir);

    std::filesystem::path LiveFolder() const { return dataDir_ / "content"; }
    std::filesystem::path StoreFolder() const { return dataDir_ / "content-store"; }
    std::filesystem::path StagingFolder() const { return StoreFolder() / "staging"; }
    std::filesystem::path StagedArchive(const ManifestEntry& archive) const {
        return StagingFolder() / (archive.path + ".part");
    }

    // The "version" file of the live folder; the empty version when nothing is installed.
    std::string InstalledVersion() const;
    // The manifest the live version was installed from, when there is one that parses.
    std::optional<Manifest> InstalledManifest() const;

    // Makes the staging folder hold `manifestText`'s download: a staging folder of another
    // manifest is emptied first, one of the same keeps its parts so the download resumes.
    void PrepareStaging(const std::string& manifestText, const std::string& signatureText);
    // Bytes already staged for the archive (0 when its part is missing or longer than listed).
    std::uint64_t StagedBytes(const ManifestEntry& archive) const;
    std::uint64_t StagedBytes(const Manifest& manifest) const;

    // Unpacks the verified staged archives into a new version folder and makes it live; the
    // version that was live becomes the previous one. Throws PackageFormatError or
    // std::filesystem::filesystem_error, leaving the live version as it was.
    void Install(const Manifest& manifest, const std::string& manifestText, const std::string& signatureText);

    // The live version is whole: its manifest parses and every file it lists is there with its
    // size. An empty reason means sound.
    std::string CheckLive() const;
    // Makes the previous version live again (or none, when there was none). False when there
    // was nothing to roll back.
    bool RollBack();
    // Removes what a killed install left behind and versions no link names.
    void Clean();

    // Test hooks: the stages of an install, in order, each one step that a kill may end.
    enum class Stage { Unpacked, Renamed, PreviousLinked, Switched, Cleaned };
    using StageHook = void (*)(Stage);
    static void SetStageHook(StageHook hook);

private:
    std::filesystem::path Target(const std::filesystem::path& link) const;
    void Link(const std::filesystem::path& link, const std::filesystem::path& target);

    std::filesystem::path dataDir_;
};

}  // namespace engine::content
