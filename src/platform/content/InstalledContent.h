// Content installed in the player's data dir (the downloaded levels): templates by resource path,
// read from <root>/<path>.json. The package loader fills the folder and calls Reload after it
// switched versions.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/scene/ComponentRegistry.h"

namespace engine::content {

class InstalledContent {
public:
    // The folder that holds installed content inside a data dir.
    static std::filesystem::path FolderIn(const std::filesystem::path& dataDir) { return dataDir / "content"; }

    InstalledContent(const engine::ComponentRegistry& registry, std::filesystem::path root);
    ~InstalledContent();
    InstalledContent(const InstalledContent&) = delete;
    InstalledContent& operator=(const InstalledContent&) = delete;
    static InstalledContent& Current();
    static bool HasCurrent();

    // The template at `path`, or nullptr when it is not installed or the path could leave the
    // content folder. Bad content throws engine::ContentError.
    engine::GameObject* Load(std::string_view path);
    // The installed version ("version" file), or the empty version when nothing is installed.
    std::string InstalledVersion() const;
    static constexpr std::string_view kEmptyVersion = "";

    // Forgets the templates read so far, so the next Load reads the version now installed. The
    // old templates stay alive until this reader ends: something may still point at one.
    void Reload();

    // A resource path is plain names joined by "/": nothing that could reach outside the folder.
    static bool IsSafePath(std::string_view path);

private:
    const engine::ComponentRegistry& registry_;
    std::filesystem::path root_;
    std::map<std::string, std::unique_ptr<engine::GameObject>, std::less<>> templates_;
    std::vector<std::unique_ptr<engine::GameObject>> retired_;
    InstalledContent* previous_ = nullptr;
};

}  // namespace engine::content
