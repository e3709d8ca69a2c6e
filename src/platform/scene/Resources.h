// Built-in resources by path ("Levels/Level1" is content/Levels/Level1.json). Templates are
// built once, kept detached (no lifecycle) and copied into scenes with Instantiate.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/scene/ComponentRegistry.h"

namespace engine {

class Records;

// A content file's bytes, no more than the reader accepts plus one (so it can say the file is too large).
std::string ReadBounded(const std::filesystem::path& file);

class Resources {
public:
    // A source of file texts by resource path (the built-in folder, installed content...).
    using Provider = std::function<std::optional<std::string>(std::string_view path)>;

    Resources(const ComponentRegistry& registry, std::vector<std::filesystem::path> roots);
    ~Resources();
    Resources(const Resources&) = delete;
    Resources& operator=(const Resources&) = delete;
    static Resources& Current();

    // The template at `path`, or nullptr when there is none. Bad content throws ContentError.
    GameObject* Load(std::string_view path);
    bool Exists(std::string_view path) const;
    // The text of `path` + `extension` from the first root or provider that has it.
    std::optional<std::string> ReadText(std::string_view path, std::string_view extension = ".json") const;
    // The resource path of a template root, if `object` is one.
    std::optional<std::string> PathOf(const Object* object) const;
    // A file path for resources that a library must open itself (fonts, images, sounds).
    std::optional<std::filesystem::path> FilePath(std::string_view pathWithExtension) const;

    // The resource paths of the files directly under `folder` in the roots, sorted. Providers
    // cannot be listed: their files are found by path only.
    std::vector<std::string> List(std::string_view folder) const;
    // The record files of these resources.
    Records& records() { return *records_; }
    // The resource path of a file inside one of the roots ("Levels/Level3" for
    // <root>/Levels/Level3.json), for a file read directly rather than through Load.
    std::optional<std::string> ResourcePathOf(const std::filesystem::path& file) const;
    // Between the two, `path` counts as being read, as during Load: a template that reaches it
    // is a cycle.
    void BeginReading(std::string path) { loading_.push_back(std::move(path)); }
    void EndReading() { loading_.pop_back(); }

    void AddProvider(Provider provider) { providers_.push_back(std::move(provider)); }
    // A folder searched after the roots for pictures and sounds only: downloaded content brings
    // its own art, while its templates go through their own reader, which knows its versions.
    void AddMediaRoot(std::filesystem::path root) { mediaRoots_.push_back(std::move(root)); }
    const std::vector<std::filesystem::path>& roots() const { return roots_; }
    void Unload(std::string_view path);

private:
    const ComponentRegistry& registry_;
    std::vector<std::filesystem::path> roots_;
    std::vector<std::filesystem::path> mediaRoots_;
    std::vector<Provider> providers_;
    std::map<std::string, std::unique_ptr<GameObject>, std::less<>> templates_;
    std::unique_ptr<Records> records_;
    // The templates being read, outermost first: a path met again is a cycle.
    std::vector<std::string> loading_;
    Resources* previous_ = nullptr;
};

}  // namespace engine
