// Content installed in the player's data dir (the downloaded levels): templates by resource path,
// read from <root>/<path>.json. The download that fills the folder is not part of this reader.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/scene/ComponentRegistry.h"

namespace Framework {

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

    // A resource path is plain names joined by "/": nothing that could reach outside the folder.
    static bool IsSafePath(std::string_view path);

private:
    const engine::ComponentRegistry& registry_;
    std::filesystem::path root_;
    std::map<std::string, std::unique_ptr<engine::GameObject>, std::less<>> templates_;
    InstalledContent* previous_ = nullptr;
};

}  // namespace Framework
